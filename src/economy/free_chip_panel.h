#pragma once
// The free-chips panel of a scene: the panel with its roulette and advert buttons, the wheel
// with eight slots, the VIP grade pictures and the two wheel sounds. Objects are named after
// the fields of FreeChip.
namespace eng {
class GameObject;
}

// Builds the panel under the canvas (hidden until opened). The canvas's lobby controller and
// modal box, when they are built already, become the panel's; the main canvas's free-chips
// picture becomes the button that opens it, and the modal box's roulette result gets the
// receive button that closes it and refreshes the panel.
void BuildFreeChipPanel(eng::GameObject& canvas);

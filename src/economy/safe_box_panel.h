#pragma once
// The safe box's part of the lobby scene: the lobby's safe-box button and the hidden panel
// with the two balances, the slider, the pending move and the confirm and close buttons.
// Objects are named after the fields of SafeBoxManager.
namespace eng {
class GameObject;
}

void BuildSafeBoxPanel(eng::GameObject& canvas);

#pragma once
// The mission pop-up's part of the lobby scene: the object "Mission" with its button and its
// pop-up (title, the list of missions, the close button), and the row template.
namespace eng {
class GameObject;
}

void BuildMissionPanel(eng::GameObject& canvas);

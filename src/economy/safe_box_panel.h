#pragma once
// The safe box's part of the lobby scene: the lobby's safe-box button and the hidden panel
// with the two balances, the slider, the pending move and the confirm and close buttons.
// Objects are named after the fields of SafeBoxManager.
namespace eng {
class GameObject;
}
class SafeBoxManager;

void BuildSafeBoxPanel(eng::GameObject& canvas);
// The panel alone, for a scene whose own controls open it (the table's shop menu).
SafeBoxManager* BuildSafeBoxWithoutButton(eng::GameObject& canvas);

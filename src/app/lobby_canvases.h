#pragma once
// The lobby's label canvases and its modal box: the main canvas (top and bottom menus, the
// two pictures with words), the quick-play labels on the scene's canvas itself, and the
// confirm box. Objects are named after the fields of MainCanvasMananger, UICanvasManager and
// ConfirmBox.
namespace eng {
class GameObject;
}

// The quick-play and free-chips labels: UICanvasManager on the canvas "UICanvas" itself.
void BuildLobbyUICanvas(eng::GameObject& canvas);
// "MainCanvas" with MainCanvasMananger; its settings and other-games buttons open those panels.
void BuildLobbyMainCanvas(eng::GameObject& canvas);
// The lobby's ConfirmBox; its yes and no buttons close it (yes before its own action).
void BuildLobbyConfirmBox(eng::GameObject& canvas);

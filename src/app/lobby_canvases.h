#pragma once
// The lobby's label canvases: the main canvas (top and bottom menus, the two pictures with
// words) and the quick-play labels on the scene's canvas itself. Objects are named after the
// fields of MainCanvasMananger and UICanvasManager.
namespace eng {
class GameObject;
}

// The quick-play and free-chips labels: UICanvasManager on the canvas "UICanvas" itself.
void BuildLobbyUICanvas(eng::GameObject& canvas);
// "MainCanvas" with MainCanvasMananger; its settings and other-games buttons open those panels.
void BuildLobbyMainCanvas(eng::GameObject& canvas);

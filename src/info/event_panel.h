#pragma once
// The lobby's event window with its button, and the templates of its pages and rows.
namespace eng {
class GameObject;
}

void BuildEventPanel(eng::GameObject& canvas);

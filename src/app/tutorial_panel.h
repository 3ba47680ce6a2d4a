#pragma once
// The lobby's first-run tutorial: its objects are named after the fields of Tutorial and
// the buttons after what they do.
namespace eng {
class GameObject;
}

// Builds the tutorial under the scene's canvas, everything of it hidden until opened.
void BuildTutorialPanel(eng::GameObject& canvas);

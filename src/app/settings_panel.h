#pragma once
// The lobby's settings panel: its objects are named after the fields of Settings (and the
// buttons after what they do), so that tests and the runner reach them by name.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// Builds the settings under the scene's canvas; the panel itself stays hidden until opened.
void BuildSettingsPanel(eng::GameObject& canvas);
// Shows the panel of the active scene on its account tab (the lobby menu's settings button).
void OpenSettingsPanel(eng::Engine& e);

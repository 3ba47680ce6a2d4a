#pragma once
// The lobby's other-games page: its objects are named after the fields of OtherGames and
// the buttons after the game they lead to.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// Builds the page under the scene's canvas, hidden until opened.
void BuildOtherGamesPanel(eng::GameObject& canvas);
// Shows the page of the active scene (the lobby menu's other-games button).
void OpenOtherGamesPanel(eng::Engine& e);

#pragma once
// The client's scenes ("Splash", "Login", "Lobby", "InGame"). Each scene is a root object
// "UICanvas" filled by the panels that the subsystems contribute, in a fixed order.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

using PanelBuilder = std::function<void(eng::GameObject& canvas)>;

struct ScenePanels {
  std::string scene;
  std::vector<PanelBuilder> panels;
};

// Every scene with its panels, in build order.
std::vector<ScenePanels> ClientScenes();

// Registers every client scene with the engine, and the service templates.
void RegisterClientScenes(eng::Engine& e);

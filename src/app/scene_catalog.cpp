#include "app/scene_catalog.h"

#include "app/util_templates.h"
#include "engine/engine.h"

std::vector<ScenePanels> ClientScenes() {
  // Each subsystem adds its panel builders to the scenes it appears in.
  return {
      {"Splash", {}},
      {"Login", {}},
      {"Lobby", {}},
      {"InGame", {}},
  };
}

void RegisterClientScenes(eng::Engine& e) {
  RegisterUtilTemplates(e);
  for (ScenePanels& s : ClientScenes()) {
    auto panels = std::move(s.panels);
    e.scenes().Register(s.scene, [panels](eng::Engine& en) {
      eng::GameObject* canvas = en.CreateObject("UICanvas");
      for (const auto& build : panels) build(*canvas);
    });
  }
}

#include "app/scene_catalog.h"

#include "app/lobby_canvases.h"
#include "app/login_scenes.h"
#include "app/other_games_panel.h"
#include "app/settings_panel.h"
#include "app/tutorial_panel.h"
#include "app/util_templates.h"
#include "engine/engine.h"
#include "lobby/lobby_panel.h"
#include "social/friends_panel.h"
#include "social/gift_box_panel.h"
#include "social/message_panel.h"
#include "social/profile_panel.h"

std::vector<ScenePanels> ClientScenes() {
  // Each subsystem adds its panel builders to the scenes it appears in.
  return {
      {"Splash", {BuildSplashPanel}},
      {"Login", {BuildLoginPanel}},
      {"Lobby",
       {BuildLobbyUICanvas, BuildLobbyMainCanvas, BuildLobbyManagerPanel, BuildLobbyConfirmBox,
        BuildSettingsPanel, BuildOtherGamesPanel, BuildTutorialPanel, BuildGiftBoxPanel,
        BuildFriendsPanel, BuildProfilePanel, BuildMessagePanel}},
      {"InGame", {BuildTableProfilePanel}},
  };
}

void RegisterClientScenes(eng::Engine& e) {
  RegisterUtilTemplates(e);
  RegisterLobbyTemplates(e);
  RegisterGiftBoxTemplates(e);
  RegisterFriendsTemplates(e);
  RegisterMessageTemplates(e);
  for (ScenePanels& s : ClientScenes()) {
    auto panels = std::move(s.panels);
    e.scenes().Register(s.scene, [panels](eng::Engine& en) {
      eng::GameObject* canvas = en.CreateObject("UICanvas");
      for (const auto& build : panels) build(*canvas);
    });
  }
}

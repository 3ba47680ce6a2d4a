/*
 * Ties scene names to the builders of their panels and registers the result with the engine.
 * RegisterClientScenes first registers the templates and the table's message handlers, then walks
 * ClientScenes and hands the engine one callback per scene. When the engine runs that callback, it
 * makes a new UICanvas and runs the scene's builders on it in list order; no panel is built here
 * before then.
 */
#include "app/scene_catalog.h"

#include "app/confirm_box.h"
#include "app/lobby_canvases.h"
#include "app/login_scenes.h"
#include "app/other_games_panel.h"
#include "app/settings_panel.h"
#include "app/tutorial_panel.h"
#include "app/util_templates.h"
#include "economy/coin_mall_panel.h"
#include "economy/free_chip_panel.h"
#include "economy/safe_box_panel.h"
#include "economy/shop_panel.h"
#include "economy/vip_center_panel.h"
#include "engine/engine.h"
#include "engine/rect_geometry.h"
#include "info/banner_panel.h"
#include "info/event_panel.h"
#include "info/mission_panel.h"
#include "info/notice_panel.h"
#include "info/ranking_panel.h"
#include "lobby/lobby_panel.h"
#include "lobby/lobby_popups_panel.h"
#include "lobby/quick_play_panel.h"
#include "minigame/ladder_panel.h"
#include "net/network_manager.h"
#include "social/friend_rc_panel.h"
#include "social/friends_panel.h"
#include "social/gift_box_panel.h"
#include "social/invite_user_panel.h"
#include "social/message_panel.h"
#include "social/profile_panel.h"
#include "table/betting_panel.h"
#include "table/chip_betting_panel.h"
#include "table/countdown_panel.h"
#include "table/emot_panel.h"
#include "table/game_manager_panel.h"
#include "table/guide_panel.h"
#include "table/handlers/emot_relay.h"
#include "table/handlers/hand_handlers.h"
#include "table/handlers/own_seat.h"
#include "table/handlers/room_entry.h"
#include "table/handlers/room_events.h"
#include "table/handlers/stage_end.h"
#include "table/handlers/table_rebuild.h"
#include "table/result_game.h"
#include "table/room_pot_choco_panel.h"
#include "table/seat_panel.h"
#include "table/table_economy_panel.h"

// Returns a new list on each call, so a caller may move the panels out without affecting later
// calls. A builder may serve more than one scene, as BuildGiftBoxPanel does for Lobby and InGame,
// so it must not assume which scene it is building.
std::vector<ScenePanels> ClientScenes() {
  // Each subsystem adds its panel builders to the scenes it appears in.
  return {
      {"Splash", {BuildSplashPanel}},
      {"Login", {BuildLoginPanel}},
      {"Lobby",
       {
           BuildLobbyUICanvas,   BuildLobbyMainCanvas,   BuildLobbyManagerPanel,
           BuildConfirmBoxPanel, BuildSettingsPanel,     BuildOtherGamesPanel,
           BuildTutorialPanel,   BuildGiftBoxPanel,      BuildFriendsPanel,
           BuildSafeBoxPanel,    BuildVipCenterPanel,    BuildRankingPanel,
           BuildMissionPanel,    BuildBannerNoticePanel, BuildNoticeTickerPanel,
           BuildEventPanel,      BuildLobbyPopupsPanel,  BuildFriendRCPanel,
           BuildQuickPlayPanel,  BuildFreeChipPanel,     BuildLadderPanel,
           BuildShopPanel,       BuildCoinMallPanel,     BuildProfilePanel,
           BuildMessagePanel,
       }},
      {"InGame",
       {
           BuildGameManagerPanel,
           BuildEmotPanel,
           BuildGiftBoxPanel,
           BuildTableProfilePanel,
           BuildInviteUserPanel,
           BuildGameGuidePanel,
           BuildResultPanel,
           BuildRoomPotChocoPanel,
           BuildSeatViewPanel,
           BuildBettingPanel,
           BuildChipsPanel,
           BuildCountdownPanel,
           BuildTableEconomyPanel,
       }},
  };
}

void RegisterClientScenes(eng::Engine& e) {
  // ScrollMessage::OnEnable also calls this one when it has no canvas yet, so it can run more than
  // once.
  RegisterUtilTemplates(e);
  RegisterLobbyTemplates(e);
  RegisterGiftBoxTemplates(e);
  RegisterFriendsTemplates(e);
  RegisterFriendRCTemplates(e);
  RegisterLadderTemplates(e);
  RegisterInviteUserTemplates(e);
  RegisterEmotTemplates(e);
  // The table's message handlers.
  RegisterEmotRelayHandlers(NetworkManager::Instance()->handlers);
  // The handlers go into the NetworkManager instance and not into a scene, so they are registered
  // here once and not again each time InGame is built.
  RegisterRoomEntryHandlers(NetworkManager::Instance()->handlers);
  RegisterOwnSeatHandlers(NetworkManager::Instance()->handlers);
  RegisterRoomEventsHandlers(NetworkManager::Instance()->handlers);
  RegisterTableRebuildHandlers(NetworkManager::Instance()->handlers);
  RegisterHandHandlers(NetworkManager::Instance()->handlers);
  RegisterStageEndHandlers(NetworkManager::Instance()->handlers);
  RegisterMessageTemplates(e);
  RegisterGameGuideTemplates(e);
  RegisterChipTemplates(e);
  // The list is a temporary that the loop keeps alive until it ends, which is why its elements can
  // be taken by non-const reference.
  for (ScenePanels& s : ClientScenes()) {
    // The callback captures the panels by value, because the list is gone once the loop ends while
    // the callback may run later.
    auto panels = std::move(s.panels);
    e.scenes().Register(s.scene, [panels](eng::Engine& en) {
      eng::GameObject* canvas = en.CreateObject("UICanvas");
      eng::StretchToParent(canvas->rect());  // the canvas covers the screen
      // Builders run one after another, so one can use objects made by those before it in the list
      // but not by those after it.
      for (const auto& build : panels) build(*canvas);
    });
  }
}

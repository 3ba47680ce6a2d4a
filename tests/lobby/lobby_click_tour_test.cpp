// A guest's first visit to the lobby against the canned local API, by clicks at the centres of
// the objects as they are drawn (the window's pointer path): what opens on arrival is closed
// by a click, then every panel is opened from its button, each of its controls is the top-most
// object under the pointer at its own centre, and a click on its close button brings the lobby
// back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../app/login_test_support.h"
#include "engine/draw/sprite_art.h"
#include "engine/image.h"
#include "testsupport/click_reach.h"

namespace {

using logintest::Backend;
using logintest::World;

struct Tour {
  const char* name;
  std::vector<std::string> openers;  // clicked in turn: a panel opened from another panel
  std::string shown;                 // the panel that the last opener shows
  std::vector<std::string> controls;
  std::vector<std::string> closes;  // clicked in turn back to the lobby
  friend void PrintTo(const Tour& t, std::ostream* os) { *os << t.name; }
};

// The lobby's buttons that open a panel, in the top bar and the bottom bar.
const std::vector<std::string> kOpeners = {"storeBt",    "vipCenterBt", "coinMallBt", "friendRcBt",
                                           "giftBoxBt",  "safeBoxBt",   "friendsBt",  "messageBt",
                                           "eventBt",    "missionBt",   "rankingBt",  "noticeBt",
                                           "miniGameBt", "settingBt",   "myProfileBt"};

class LobbyClickTourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.EnterLobbyAsGuest());
    w.frames(10);
    // The first visit opens the tutorial over everything, the gift box under it and the event
    // window by itself; the event window's close lets the banner notices open.
    for (const char* step : {"engLanguageBt", "skipTutorialBt", "closeTutorialBt"})
      ASSERT_NO_FATAL_FAILURE(Click(step));
    Close("gameEventGo", "eventCloseBt");
    ASSERT_TRUE(w.pump([&] { return w.h.isActive("notiWVBg"); }));
    Close("notiWVBg", "notiWvCloseBt");
    Close("GiftBoxGo", "giftBoxCloseBt");
  }

  // Clicks `button` at its centre; the test stops when something else would take the click.
  void Click(const std::string& button) {
    const zbtest::ClickReach r = zbtest::ClickAtCentre(w.h, button);
    ASSERT_TRUE(r) << button << " is covered by " << r.landedOn;
    w.frames(3);
  }
  void Close(const std::string& panel, const std::string& close) {
    ASSERT_TRUE(w.pump([&] { return w.h.isActive(panel); })) << panel;
    w.frames(15);  // opening moves end
    ASSERT_NO_FATAL_FAILURE(Click(close));
    ASSERT_TRUE(w.pump([&] { return !w.h.isActive(panel); }, 60)) << panel << " stays open";
  }

  Backend backend;
  World w{backend};
};

class LobbyClickTour : public LobbyClickTourTest, public ::testing::WithParamInterface<Tour> {};

TEST_F(LobbyClickTourTest, EveryOpenerShowsAPictureOfItsOwn) {
  std::set<std::vector<uint32_t>> pictures;
  for (const std::string& opener : kOpeners) {
    eng::GameObject* o = w.h.find(opener);
    ASSERT_NE(o, nullptr) << opener;
    const auto* image = o->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr) << opener;
    EXPECT_TRUE(eng::draw::HasOwnArt(image->spriteName())) << opener << ": " << image->spriteName();
    EXPECT_TRUE(
        pictures.insert(eng::draw::PaintSprite(image->spriteName(), 48, 48).pixels()).second)
        << opener << " looks like another opener";
  }
}

TEST_F(LobbyClickTourTest, AStakeOpensTheTableSizesWhichCloseByAClickAndNothingCoversThePicker) {
  // The picker's columns are dragged, not clicked: nothing may cover them.
  for (const std::string column :
       {"UICanvas/QuickPlay/grade", "UICanvas/QuickPlay/stake", "UICanvas/QuickPlay/minChips",
        "UICanvas/QuickPlay/tableSize", "UICanvas/QuickPlay/lock"}) {
    const zbtest::ClickReach r = zbtest::ReachAtCentre(w.h, column);
    EXPECT_TRUE(r || r.landedOn.starts_with(column + "/"))
        << column << " is covered by " << r.landedOn;
  }
  // The first stake card the guest's chips allow.
  eng::GameObject* stake = nullptr;
  eng::GameObject* cards = w.h.find("UICanvas/LobbyManager/channelRectGo/Content");
  ASSERT_NE(cards, nullptr);
  for (eng::GameObject* cell : cards->children())
    if (eng::GameObject* bt = cell->Find("stakeBt"))
      if (bt->activeInHierarchy() && zbtest::ReachAtCentre(w.h.engine(), bt, "stakeBt")) {
        stake = bt;
        break;
      }
  ASSERT_NE(stake, nullptr) << "no stake card takes a click";
  ASSERT_TRUE(zbtest::ClickAtCentre(w.h.engine(), stake, "stakeBt"));
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("playerNumPanel"); }, 60));
  w.frames(3);
  for (const char* control : {"player5Bt", "player7Bt"}) {
    const zbtest::ClickReach r = zbtest::ReachAtCentre(w.h, control);
    EXPECT_TRUE(r) << control << " is covered by " << r.landedOn;
  }
  ASSERT_NO_FATAL_FAILURE(Click("playerNumCloseBt"));
  EXPECT_FALSE(w.h.isActive("playerNumPanel"));
  EXPECT_TRUE(w.inScene("Lobby"));
  EXPECT_TRUE(zbtest::ReachAtCentre(w.h.engine(), stake, "stakeBt"));
}

TEST_F(LobbyClickTourTest, ASpinEndsInAResultBoxWhoseReceiveButtonClosesIt) {
  const double before = w.user->cashAmt;
  for (const char* button : {"freeChipButton", "rouletteButton", "spinBtn"})
    ASSERT_NO_FATAL_FAILURE(Click(button));
  Close("rulletBg", "rulletReceiveBt");
  EXPECT_GT(w.user->cashAmt, before);
  for (const char* button : {"backBt", "freeChipCloseBt"}) ASSERT_NO_FATAL_FAILURE(Click(button));
  EXPECT_FALSE(w.h.isActive("freeChipGo"));
}

TEST_P(LobbyClickTour,
       EveryControlOfThePanelTakesTheClickAtItsCentreAndItsCloseBringsTheLobbyBack) {
  const Tour& t = GetParam();
  for (const std::string& opener : t.openers) ASSERT_NO_FATAL_FAILURE(Click(opener));
  ASSERT_TRUE(w.pump([&] { return w.h.isActive(t.shown); }, 120)) << t.shown << " did not open";
  w.frames(15);
  for (const std::string& control : t.controls) {
    const zbtest::ClickReach r = zbtest::ReachAtCentre(w.h, control);
    EXPECT_TRUE(r) << control << " is covered by " << r.landedOn;
  }
  for (const std::string& close : t.closes) ASSERT_NO_FATAL_FAILURE(Click(close));
  ASSERT_TRUE(w.pump([&] { return !w.h.isActive(t.shown); }, 60)) << t.shown << " stays open";
  for (const std::string& opener : kOpeners) {
    const zbtest::ClickReach r = zbtest::ReachAtCentre(w.h, opener);
    EXPECT_TRUE(r) << "back in the lobby, " << opener << " is covered by " << r.landedOn;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyClickTour,
    ::testing::Values(
        Tour{"Shop", {"storeBt"}, "StoreGo", {"tapBt0", "tapBt1", "exchangeBt"}, {"storeCloseBt"}},
        Tour{"Vip", {"vipCenterBt"}, "vipCenterGo", {"vipNextBt"}, {"vipCloseBt"}},
        Tour{"CoinMall",
             {"coinMallBt"},
             "coinMallMain",
             {"coinToCashBt50", "coinToCashBt100", "coinToCashBt500", "coinToCashBt1000",
              "rpVoucherBt", "historyBt"},
             {"coinMallCloseBt"}},
        Tour{"CoinMallHistory",
             {"coinMallBt", "historyBt"},
             "coinMallHis",
             {},
             {"hisCloseBt", "coinMallCloseBt"}},
        Tour{"Referral",
             {"friendRcBt"},
             "itwBG",
             {"receiveBt", "viewBt", "copyBt", "detailBt", "collectBt", "exNoteBt", "whatsappBt",
              "shareBt", "fbShareBt"},
             {"itwCloseBt"}},
        Tour{"GiftBox",
             {"giftBoxBt"},
             "GiftBoxGo",
             {"getGiftBt", "ReciveAllGo"},
             {"giftBoxCloseBt"}},
        Tour{"SafeBox",
             {"safeBoxBt"},
             "safeboxGO",
             {"chipSlider", "pullPushBt"},
             {"safeBoxCloseBt"}},
        Tour{"Friends", {"friendsBt"}, "friendPanel", {}, {"friendCloseBt"}},
        Tour{"Messages", {"messageBt"}, "msgPanel", {}, {"msgCloseBt"}},
        Tour{"Calendar", {"eventBt"}, "gameEventGo", {"eventNextBt"}, {"eventCloseBt"}},
        Tour{"Missions", {"missionBt"}, "missionGo", {}, {"missionCloseBt"}},
        Tour{"Ranking", {"rankingBt"}, "rankingGo", {}, {"rankingCloseBt"}},
        Tour{"Notices", {"noticeBt"}, "notiWVBg", {"notiWvNextArrow"}, {"notiWvCloseBt"}},
        Tour{"Profile",
             {"myProfileBt"},
             "profileGo",
             {"nickChangeBt", "profilePicBt", "friendFindBt"},
             {"profileCloseBt"}},
        Tour{"FreeChips",
             {"freeChipButton"},
             "freeChipGo",
             {"rouletteButton", "rouletteIconButton", "adButton", "adIconButton"},
             {"freeChipCloseBt"}},
        Tour{"Roulette",
             {"freeChipButton", "rouletteButton"},
             "FreeRoulettePanel",
             {"spinBtn"},
             {"backBt", "freeChipCloseBt"}}),
    [](const ::testing::TestParamInfo<Tour>& info) { return std::string(info.param.name); });

}  // namespace

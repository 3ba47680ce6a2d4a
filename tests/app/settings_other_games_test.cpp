// The lobby's other-games page: the confirm panel and the store pages.
#include <gtest/gtest.h>

#include "app/other_games.h"
#include "settings_fixture.h"

namespace {

using settingstest::ConfigRestore;
using settingstest::LobbyFixture;

// Opens the other-games page from the lobby and checks which store address each game button leads
// to. A game button shows the confirm panel and sets what its yes button will do; the address is
// opened only after yes. The platform code in the user data picks both the store's name on the
// panel and the form of the address. The fake device records each opened address, and the tests
// read that record back through Opened.
class OtherGamesTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    AppConfig& c = AppConfig::Get();
    c.orlimbeIosStoreId = "111";
    c.skelvaneIosStoreId = "222";
    c.iosStoreId = "333";
    c.androidPackageId = "com.Velmora.Zembrin";
    ASSERT_TRUE(h.tap("otherGameBt"));
    games = h.engine().FindObjectOfType<OtherGames>();
    ASSERT_NE(games, nullptr);
  }
  std::vector<std::string> Opened() {
    std::vector<std::string> out;
    for (const auto& call : h.device().calls())
      if (call.what == "open") out.push_back(call.arg);
    return out;
  }
  // The full path is needed because the settings' confirm box has a yesBt of its own.
  const std::string kYes = "UICanvas/OtherGames/checkConfirmPanel/yesBt";

  // Built with the fixture, before SetUp writes the store ids, so it holds the earlier settings
  // and puts them back when the fixture is destroyed.
  ConfigRestore restore;
  OtherGames* games = nullptr;
};

TEST_F(OtherGamesTest, TheConfirmPanelIsLabelledForThePlatformsStore) {
  // PCC has no store name of its own and shares Android's; the name is filled into text 149.
  for (const auto& [platform, store] :
       {std::pair{"IOS", "App Store"}, std::pair{"AND", "Google Play"},
        std::pair{"PCC", "Google Play"}}) {
    user->pltCode = platform;
    ASSERT_TRUE(h.tap("limbeBt"));
    EXPECT_TRUE(h.isActive("checkConfirmPanel"));
    EXPECT_EQ(h.text("confirmTitle"), S02("147"));
    EXPECT_EQ(h.text("confirmScript"), S02("148"));
    EXPECT_EQ(h.text("yesBtText"),
              LanguageManager::Instance()->LocalLanguage("S02", "149", {store}));
    EXPECT_EQ(h.text("noBtText"), S02("150"));
    ASSERT_TRUE(h.tap("UICanvas/OtherGames/checkConfirmPanel/noBt"));
    EXPECT_FALSE(h.isActive("checkConfirmPanel"));
  }
}

TEST_F(OtherGamesTest, AnUnknownTypeShowsThePanelAndKeepsTheYesButtonsEarlierAction) {
  user->pltCode = "AND";
  // This tap sets the yes action, and no closes the panel without clearing it. "Poker" sets none,
  // so the next yes still opens the skelBt game.
  ASSERT_TRUE(h.tap("skelBt"));
  ASSERT_TRUE(h.tap("UICanvas/OtherGames/checkConfirmPanel/noBt"));
  games->OnClickOtherGames("Poker");
  EXPECT_TRUE(h.isActive("checkConfirmPanel"));
  EXPECT_EQ(h.text("confirmTitle"), S02("147"));
  ASSERT_TRUE(h.tap(kYes));
  ASSERT_TRUE(h.tap("limbeBt"));
  ASSERT_TRUE(h.tap(kYes));  // the earlier action was replaced, not added to
  EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=com.Velmora.Skelvane",
                                                "market://details?id=com.Velmora.Orlimbe"}));
}

TEST_F(OtherGamesTest, StorePagesGoByPackageIdOrByStoreIdAsThePlatformWants) {
  struct Case {
    std::string platform;
    std::vector<std::string> opened;  // Orlimbe, Skelvane, this game
  };
  const std::vector<Case> cases = {
      {"AND",
       {"market://details?id=com.Velmora.Orlimbe", "market://details?id=com.Velmora.Skelvane",
        "market://details?id=com.Velmora.Zembrin"}},
      {"IOS",
       {"https://apps.apple.com/app/id111", "https://apps.apple.com/app/id222",
        "https://apps.apple.com/app/id333"}},
      {"PCC",
       {"https://play.google.com/store/apps/details?id=com.Velmora.Orlimbe",
        "https://play.google.com/store/apps/details?id=com.Velmora.Skelvane",
        "https://play.google.com/store/apps/details?id=com.Velmora.Zembrin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    user->pltCode = c.platform;
    // The device's record grows through all the cases, so only the addresses after this count
    // belong to the current one.
    const size_t before = Opened().size();
    ASSERT_TRUE(h.tap("limbeBt"));
    ASSERT_TRUE(h.tap(kYes));
    ASSERT_TRUE(h.tap("skelBt"));
    ASSERT_TRUE(h.tap(kYes));
    // This game's own page opens at once, with no yes to tap.
    ASSERT_TRUE(h.tap("zembrinBt"));
    const auto all = Opened();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              c.opened);
  }
}

TEST_F(OtherGamesTest, WithoutAStoreIdTheAppStoreIsNotOpened) {
  AppConfig::Get().orlimbeIosStoreId = "";
  user->pltCode = "IOS";
  // Called directly, past the panel, so the empty id alone keeps the page shut.
  games->OnClickLimbe();
  EXPECT_TRUE(Opened().empty());
}

}  // namespace

// The free-chips advert: kept loaded, shown on a tap outside the table, its reward claimed
// and credited, a fresh advert after every close, and the platform without adverts.
#include "app/confirm_box.h"
#include "app/sound_manager.h"
#include "economy/free_chip_panel.h"
#include "freechips_fixture.h"

namespace {

using freechipstest::Counts;
using freechipstest::FreeChipTest;
using freechipstest::InfoAnswer;
using freechipstest::RegAnswer;
using zbtest::FakeAdLoad;

// The tests run the panel against fake adverts and scripted server answers. Entering the lobby
// loads an advert and the ad button shows it. An earned reward sends one claim, whose answer sets
// the cash and the remaining count. A close brings a new advert whether or not a reward was
// earned, unless the panel has gone. Deliver follows the steps whose events or answers the panel
// still has to receive.
class AdvertTest : public FreeChipTest {
 protected:
  // Counts plays since the start, so a restart of the music shows as one more play.
  size_t Plays(const std::string& clip) {
    return eng::GetAudioLog(h.engine()).playsOf("Sounds/" + clip).size();
  }
  bool MusicPlaying() {
    eng::AudioSource* music = SoundManager::Instance()->audioSource[0];
    return music && music->isPlaying();
  }
  // True only when both buttons are on; a false result does not tell which one is off.
  bool AdButtonOn() { return panel->adButton->interactable && panel->adIconButton->interactable; }
};

TEST_F(AdvertTest, ARewardIsCreditedAndEveryCloseLoadsAFreshAdvert) {
  Counts counts;
  counts.adExec = "N";  // after a reward only the count decides
  http->Script("/freeGame/freeChip", zbtest::Json(InfoAnswer(counts)));
  // The answer's figures come back below: 1 of 5 used leaves 4/5, and 2,000 plus 50 shows as
  // 2.05K. The cash becomes the answer's 2,550; it is not added up from the old balance.
  http->Script("/freeGame/freeChipReg", zbtest::Json(RegAnswer(1, 5, 2000, 50, 2550)));
  ASSERT_NE(EnterWithPanel(), nullptr);
  Deliver();
  const auto first = ads.adverts->latest();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->unitId(), "unit-free-chips");
  EXPECT_EQ(first->loads(), 1);
  ASSERT_TRUE(Open());
  EXPECT_FALSE(AdButtonOn());
  ASSERT_TRUE(MusicPlaying());
  const size_t musicPlays = Plays("Lobby/bg_Lobby");

  // The button is off here because of adExec, so the handler is called directly instead of through
  // a tap.
  panel->OnClickShowAd();
  EXPECT_EQ(first->shows(), 1);
  EXPECT_FALSE(MusicPlaying());
  Deliver(6);

  const auto reg = http->requestsTo("/freeGame/freeChipReg");
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].field("freegCode"), "F02");
  // The claim names no amount; what is credited comes from the answer.
  EXPECT_EQ(reg[0].field("freeCashAmt"), "");
  ASSERT_TRUE(ResultShown());
  EXPECT_EQ(Result("rulletReward"), "Video reward: 2K");
  EXPECT_FALSE(h.isActive("UICanvas/ConfirmBox/confirmPanel/rulletBg/rulletBonus"));
  EXPECT_EQ(Result("rulletResult"), "2.05K");
  EXPECT_EQ(user->cashAmt, 2550);
  EXPECT_EQ(h.text("userFrontCash"), "2.55K");
  EXPECT_EQ(panel->adCountTxt->text, "Remaining: 4/5");
  EXPECT_TRUE(AdButtonOn());
  EXPECT_EQ(Plays("Lobby/bg_Lobby"), musicPlays + 1);
  EXPECT_GE(Plays("Lobby/free_chip_end"), 1u);

  // The closed advert was replaced by a new one, loaded at once.
  ASSERT_EQ(ads.adverts->ads().size(), 2u);
  EXPECT_EQ(ads.adverts->latest()->loads(), 1);
  // Closing the result refreshes the panel, where exec counts again.
  ASSERT_TRUE(h.tap("UICanvas/ConfirmBox/confirmPanel/rulletBg/rulletReceiveBt"));
  // The refresh reads the scripted adExec "N" again, which turns the button back off although four
  // adverts remain.
  EXPECT_FALSE(AdButtonOn());
}

TEST_F(AdvertTest, AnAdvertClosedEarlyGrantsNothing) {
  ads.adverts->SetShowEarnsReward(false);
  ASSERT_NE(EnterWithPanel(), nullptr);
  Deliver();
  ASSERT_TRUE(Open());
  ASSERT_TRUE(h.tap(std::string(kPanel) + "adButton"));
  Deliver(10);
  EXPECT_TRUE(http->requestsTo("/freeGame/freeChipReg").empty());
  EXPECT_FALSE(ResultShown());
  EXPECT_EQ(user->cashAmt, 2500);
  // The closed advert is replaced even without a reward, so the next tap has one to show.
  EXPECT_EQ(ads.adverts->ads().size(), 2u);
}

TEST_F(AdvertTest, AnAdvertNotLoadedYetIsNotShown) {
  // The load stays pending until FinishLoad, which gives a tap before the advert is ready.
  ads.adverts->SetLoad(FakeAdLoad::Held);
  ASSERT_NE(EnterWithPanel(), nullptr);
  Deliver();
  ASSERT_TRUE(Open());
  ASSERT_TRUE(h.tap(std::string(kPanel) + "adButton"));
  Deliver();
  EXPECT_EQ(ads.adverts->latest()->shows(), 0);

  ads.adverts->latest()->FinishLoad(true);
  Deliver();
  ASSERT_TRUE(h.tap(std::string(kPanel) + "adButton"));
  EXPECT_EQ(ads.adverts->latest()->shows(), 1);
}

TEST_F(AdvertTest, ARefusedAdvertCreditChangesNothing) {
  ASSERT_NE(EnterWithPanel(), nullptr);
  Deliver();
  ASSERT_TRUE(Open());
  // The second round needs the replacement loaded after the first close. In both rounds the advert
  // is watched to its reward, but without a code-0 answer neither the cash nor the day's count may
  // move.
  for (const zbtest::FakeAnswer& a : {zbtest::Json(R"({"code":-10})"), zbtest::NetworkDown()}) {
    http->Script("/freeGame/freeChipReg", a);
    ASSERT_TRUE(h.tap(std::string(kPanel) + "adButton"));
    Deliver(10);
    h.stepSeconds(1);
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(user->cashAmt, 2500);
    EXPECT_EQ(panel->dayCntAd, 0);
  }
}

TEST_F(AdvertTest, AdvertsAreRefusedAtTheTable) {
  // This scene has the confirm box and the free-chips panel but no lobby, so the panel finds no
  // lobbyManager.
  h.engine().scenes().Register("InGame", [](eng::Engine& e) {
    eng::GameObject* canvas = e.CreateObject("UICanvas");
    BuildConfirmBoxPanel(*canvas);
    BuildFreeChipPanel(*canvas);
  });
  loading->SceneChange("InGame");
  ASSERT_TRUE(h.stepUntil([&] { return loading->isLoading && loading->curSceneName == "InGame"; }));
  Deliver();
  // The lobby's panel went with its scene, so the pointer has to be fetched again before use.
  panel = FindInActiveScene<FreeChip>(h.engine());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->lobbyManager);
  // With an advert ready, the refusal below can only come from being at the table.
  ASSERT_TRUE(panel->rewardedAd && panel->rewardedAd->IsLoaded());
  panel->OnClickShowAd();
  h.step(3);
  EXPECT_EQ(LastToast(), LanguageManager::Instance()->LocalLanguage("S03", "25"));
  EXPECT_EQ(ads.adverts->latest()->shows(), 0);
}

TEST_F(AdvertTest, EventsOfAnAdvertWhosePanelHasGoneAreDropped) {
  ASSERT_NE(EnterWithPanel(), nullptr);
  Deliver();
  ASSERT_TRUE(Open());
  ASSERT_TRUE(h.tap(std::string(kPanel) + "adButton"));
  h.engine().scenes().Register("Elsewhere", [](eng::Engine&) {});
  // The scene changes after the advert is shown but before Deliver, so its reward and close arrive
  // when the panel no longer exists. They must neither claim chips nor load a second advert.
  ASSERT_TRUE(h.engine().scenes().LoadScene("Elsewhere"));
  Deliver(10);
  EXPECT_TRUE(http->requestsTo("/freeGame/freeChipReg").empty());
  EXPECT_EQ(ads.adverts->ads().size(), 1u);
}

// Without a fake the platform's own service is installed: its adverts never load.
class PlatformAdvertTest : public lobbytest::LobbyTest {};

TEST_F(PlatformAdvertTest, WithoutAdvertsOnThePlatformTheTapDoesNothing) {
  h.engine().prefs().SetInt("FIRST", 1);
  http->Script("/freeGame/freeChip", zbtest::Json(InfoAnswer({})));
  EnterLobby();
  ASSERT_TRUE(h.tap("UICanvas/MainCanvas/freeChipButton"));
  h.step(4);
  auto* panel = FindInActiveScene<FreeChip>(h.engine());
  // The advert object exists even here; it just never becomes loaded, so the tap has to check that
  // and not only for null.
  ASSERT_TRUE(panel->rewardedAd);
  EXPECT_FALSE(panel->rewardedAd->IsLoaded());
  ASSERT_TRUE(h.tap("UICanvas/FreeChip/freeChipGo/adButton"));
  h.step(10);
  EXPECT_TRUE(http->requestsTo("/freeGame/freeChipReg").empty());
  // Showing an advert stops the music, so a tap that shows none must leave it playing, as no close
  // would follow to start it again.
  EXPECT_TRUE(SoundManager::Instance()->audioSource[0]->isPlaying());
}

}  // namespace

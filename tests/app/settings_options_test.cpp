// The settings' options, tabs and links, driven through the lobby's controls.
#include <gtest/gtest.h>

#include "app/app_config.h"
#include "app/main_canvas_mananger.h"
#include "app/sound_manager.h"
#include "app/ui_canvas_manager.h"
#include "engine/audio.h"
#include "settings_fixture.h"
#include "testsupport/widget_reads.h"

namespace {

using settingstest::LobbyFixture;
using zbtest::Json;

// Drives the settings' option, help and account tabs through the lobby's own buttons and checks
// what each press changes. A press is followed into up to four places: the label on screen, the
// stored preference, the session's user data and, for sound, the audio log. Many checks come
// straight after the tap with no frame between, so they also fix that the change is immediate. The
// base fixture supplies the entered lobby, and values that the settings read at their start need
// the lobby to be entered again.
class SettingsOptions : public LobbyFixture {
 protected:
  eng::Prefs& prefs() { return h.engine().prefs(); }
  SoundManager* sound() { return SoundManager::Instance(); }
};

TEST_F(SettingsOptions, TheFirstFrameShowsTheAccountCodeTheOptionValuesAndTheUsableLinks) {
  user->refCode = "ZX81";
  user->musicYN = "N";
  user->fxYN = "Y";
  user->friendYn = "N";
  user->languageType = "nat";
  user->isLinkFB = true;
  user->isLinkGOO = false;
  // The values above are set first because the settings show them on their first frame. Entering
  // again runs that frame and fetches the new settings object, so the old pointer must not be
  // kept.
  EnterLobby();
  EXPECT_EQ(settings->myUserIDTxt->text, "USER ID : ZX81");
  EXPECT_EQ(settings->musicOptTxt->text, "OFF");
  EXPECT_EQ(settings->fxOptTxt->text, "ON");
  EXPECT_EQ(settings->frdReqOptTxt->text, "OFF");
  // The language code "nat" is shown to the player as IND, and "eng" as ENG.
  EXPECT_EQ(settings->lanOptTxt->text, "IND");
  EXPECT_FALSE(settings->linkFBBt->interactable);
  EXPECT_TRUE(settings->linkGooBt->interactable);
  EXPECT_EQ(settings->linkSocialTxt->text, S02("48", "nat"));
  EXPECT_EQ(h.text("UICanvas/MainCanvas/BottomMenu/settingBt/settingText"), S02("134", "nat"));
}

TEST_F(SettingsOptions, MusicOffThenOnRestartsTheLobbyMusicFromItsStart) {
  sound()->StartClip("Lobby/bg_Lobby", true, 1);
  OpenTab("optionTapBt");
  // Moves the clip well away from its start, so that a resumed clip would differ from a restarted
  // one.
  h.stepSeconds(10);
  ASSERT_TRUE(h.tap("MUSArrowBt"));
  EXPECT_EQ(settings->musicOptTxt->text, "OFF");
  EXPECT_EQ(prefs().GetString("MUSIC"), "N");
  EXPECT_EQ(user->musicYN, "N");
  EXPECT_FALSE(sound()->audioSource[0]->isPlaying());

  h.stepSeconds(3);
  ASSERT_TRUE(h.tap("MUSArrowBt"));
  // Read with no step after the tap, so the restart must carry exactly this time.
  const double onAt = h.engine().time().unscaledTime();
  EXPECT_EQ(settings->musicOptTxt->text, "ON");
  EXPECT_EQ(prefs().GetString("MUSIC"), "Y");
  EXPECT_TRUE(sound()->audioSource[0]->isPlaying());
  const auto plays = eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/bg_Lobby");
  // One play from StartClip above and one from switching the music on; the loop flag and the
  // volume must come back with the second.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_DOUBLE_EQ(plays[1].time, onAt);  // played afresh, not resumed
  EXPECT_TRUE(plays[1].loop);
  EXPECT_FLOAT_EQ(plays[1].volume, 1);
}

TEST_F(SettingsOptions, EffectsSwitchedOffWhileOnePlaysLetItFinish) {
  OpenTab("optionTapBt");
  // Timeline of the 1.5 s clip: the switch comes at 0.5 s, it still plays at 1.4 s, and at 1.6 s
  // it has ended. Effects play on source 1, while the music test reads source 0.
  sound()->StartClip("Lobby/fx_reward", false, 1);  // 1.5 s
  h.stepSeconds(0.5);
  ASSERT_TRUE(h.tap("FXArrowBt"));
  EXPECT_EQ(settings->fxOptTxt->text, "OFF");
  EXPECT_EQ(prefs().GetString("FX"), "N");
  EXPECT_EQ(user->fxYN, "N");
  EXPECT_TRUE(sound()->audioSource[1]->isPlaying());
  h.stepSeconds(0.9);
  EXPECT_TRUE(sound()->audioSource[1]->isPlaying());
  h.stepSeconds(0.2);
  EXPECT_FALSE(sound()->audioSource[1]->isPlaying());
  // A Stop entry for a source that was playing would mean the effect was cut off; the clip has to
  // run out by itself.
  for (const auto& e : eng::GetAudioLog(h.engine()).entries())
    EXPECT_FALSE(e.kind == eng::AudioLogEntry::Kind::Stop && e.wasPlaying);

  sound()->CommonClickFX();  // switched off: silent
  EXPECT_TRUE(eng::GetAudioLog(h.engine()).playsOf("Sounds/fx_button_click").empty());
  ASSERT_TRUE(h.tap("FXArrowBt"));
  EXPECT_EQ(settings->fxOptTxt->text, "ON");
  EXPECT_EQ(prefs().GetString("FX"), "Y");
}

TEST_F(SettingsOptions, TheLanguageSwitchRelabelsTheOptionsAndBothCanvasesAtOnceAndIsStored) {
  OpenTab("optionTapBt");
  auto* main = h.engine().FindObjectOfType<MainCanvasMananger>();
  auto* ui = h.engine().FindObjectOfType<UICanvasManager>();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(main->inviteText->text, S02("124", "eng"));
  // The player starts in "eng", so the first press gives "nat" and the second goes back, which
  // covers both directions.
  for (const char* language : {"nat", "eng"}) {
    ASSERT_TRUE(h.tap("LANArrowBt"));  // no frame passes before the checks
    EXPECT_EQ(user->languageType, language);
    EXPECT_EQ(prefs().GetString("LANGUAGE"), language);
    EXPECT_EQ(settings->lanOptTxt->text, std::string(language) == "eng" ? "ENG" : "IND");
    EXPECT_EQ(settings->languageText->text, S02("15", language));
    EXPECT_EQ(settings->musicText->text, S02("13", language));
    EXPECT_EQ(settings->fXText->text, S02("14", language));
    EXPECT_EQ(settings->friendRequestText->text, S02("16", language));
    EXPECT_EQ(main->inviteText->text, S02("124", language));
    EXPECT_EQ(main->settingText->text, S02("134", language));
    // The pictures change by name, with the language code as the suffix, for example
    // chooseStake_nat.
    EXPECT_EQ(main->chooseStake->spriteName(), std::string("chooseStake_") + language);
    EXPECT_EQ(ui->player5->text, S02("142", language));
    EXPECT_EQ(ui->vaneScript->text, S02("136", language));
    EXPECT_EQ(ui->rouletteTitle->spriteName(), std::string("rouletteTitle_") + language);
  }
  // If both languages had the same text, the label checks above would pass without any
  // relabelling.
  EXPECT_NE(S02("124", "eng"), S02("124", "nat"));
}

TEST_F(SettingsOptions, FriendRequestsFlipTheLabelAtOnceAndTheSessionOnlyOnAnAcceptedAnswer) {
  struct Case {
    std::string answer;
    std::string friendYnAfter;
  };
  // In every case the label goes to OFF with the press and stays there; only the first answer,
  // with code 0 and a text value, moves the session from "Y" to "N".
  const std::vector<Case> cases = {
      {R"({"code":0,"data":{"friendYn":"N"}})", "N"},
      {R"({"code":-1,"data":{"friendYn":"N"}})", "Y"},  // refused: the session keeps "Y"
      {R"({"code":0,"data":{"friendYn":5}})", "Y"},     // mistyped: kept
  };
  OpenTab("optionTapBt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Session and label are put back together, so that each press starts from ON and asks for "N".
    user->friendYn = "Y";
    settings->frdReqOptTxt->text = "ON";
    http->Script("/user/friendYn", Json(c.answer));
    const size_t before = http->requestsTo("/user/friendYn").size();
    ASSERT_TRUE(h.tap("FRDArrowBt"));
    EXPECT_EQ(settings->frdReqOptTxt->text, "OFF");
    // Waits for this case's own request, since earlier ones stay recorded, then gives the answer a
    // few frames to be handled.
    ASSERT_TRUE(h.stepUntil([&] { return http->requestsTo("/user/friendYn").size() > before; }));
    h.step(3);
    EXPECT_EQ(user->friendYn, c.friendYnAfter);
    EXPECT_EQ(settings->frdReqOptTxt->text, "OFF");
  }
  const auto sent = http->requestsTo("/user/friendYn").front();
  EXPECT_EQ(sent.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "friendYn", "authCode"}));
  // The request carries the wanted value, not the "Y" that the session still holds.
  EXPECT_EQ(sent.field("friendYn"), "N");
  EXPECT_EQ(sent.field("sessionId"), "77");
}

TEST_F(SettingsOptions, EachTabShowsAloneWithItsLabelsAndAnUnknownTabChangesNothing) {
  OpenTab("helpTapBt");
  EXPECT_FALSE(h.isActive("accountTap"));
  EXPECT_FALSE(h.isActive("optionTap"));
  EXPECT_TRUE(h.isActive("helpTap"));
  EXPECT_EQ(settings->contactAdminText->text, S02("18"));
  EXPECT_EQ(settings->termsofServiceText->text, S02("19"));

  // An index that matches no tab must leave the open one showing, and not hide all three.
  settings->OnCilckTap(3);
  settings->OnCilckTap(-1);
  EXPECT_TRUE(h.isActive("helpTap"));

  ASSERT_TRUE(h.tap("accountTapBt"));
  EXPECT_TRUE(h.isActive("accountTap"));
  EXPECT_FALSE(h.isActive("helpTap"));
  EXPECT_EQ(settings->promotionTitle->text, S02("63"));
  EXPECT_EQ(settings->promoConfText->text, S02("11"));
  EXPECT_EQ(settings->promotionInput->placeholder, S02("52"));
  EXPECT_EQ(settings->logoutBT->text, S02("121"));
}

TEST_F(SettingsOptions, TheLinksOpenTheSupportFormTermsAndFaqAndTheCodeIsCopied) {
  // Must stand before the changes below, because it copies the settings when it is built. Its
  // destructor puts them back even when an assertion ends the test early.
  settingstest::ConfigRestore restore;
  AppConfig& c = AppConfig::Get();
  c.supportFormUrl = "https://forms.test/zb";
  c.webSite = "https://site.test";
  OpenTab("helpTapBt");
  ASSERT_TRUE(h.tap("contactAdminBt"));
  ASSERT_TRUE(h.tap("termsofServiceBt"));
  ASSERT_TRUE(h.tap("faqBt"));
  // Matches no link, so the list below holds three opened pages and not four.
  settings->OnClickLink(3);
  ASSERT_TRUE(h.tap("accountTapBt"));
  ASSERT_TRUE(h.tap("copyIdBt"));
  std::vector<std::string> calls;
  // The device records other calls too; only these two kinds are kept, in the order they happened.
  for (const auto& call : h.device().calls())
    if (call.what == "open" || call.what == "clipboard")
      calls.push_back(call.what + " " + call.arg);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"open https://forms.test/zb",
                                      "open https://site.test/member/member_eula.html",
                                      "open https://site.test/faq.jsp", "clipboard REF123"}));
}

}  // namespace

/*
 * Runs the client's shared UI services on a test engine whose frames are stepped by hand, and
 * checks the state they show between steps. The fixture loads a log-in scene over a fake HTTP
 * transport; a test then asks a service for something, steps frames or seconds, and reads the
 * result.
 */
#include <gtest/gtest.h>

#include "app/confirm_box.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/audio.h"
#include "net/network_manager.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"

namespace {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Login", "Lobby", "InGame"})
      h.engine().scenes().Register(name, [](eng::Engine&) {});
    http = std::make_shared<zbtest::FakeHttpTransport>();
    NetworkManager::SetTransport(http);
    h.loadScene("Login");
    loading = LoadingScene::Instance();
    toast = ScrollMessage::Instance();
    user = UserData::Instance();
  }
  // The transport is set on the class and not on the harness, so without this the fake would stay
  // in place after the test.
  void TearDown() override { NetworkManager::SetTransport(nullptr); }

  void changeTo(const std::string& scene) {
    loading->SceneChange(scene);
    // isLoading turns true when the change is over, not while it runs, so this waits for the end,
    // at most 300 frames. It relies on SceneChange clearing the flag left by an earlier change;
    // otherwise a second changeTo would return at once.
    h.stepUntil([&] { return loading->isLoading; }, 300);
  }
  eng::Task toastOf(std::string text) { return toast->ScrollMsg(std::move(text)); }

  zbtest::Harness h;
  std::shared_ptr<zbtest::FakeHttpTransport> http;
  LoadingScene* loading = nullptr;
  ScrollMessage* toast = nullptr;
  UserData* user = nullptr;
};

TEST_F(ServicesTest, TwoToastsInOneFrameShowTheFirstForItsFullTimeAndLoseTheSecond) {
  changeTo("Lobby");
  auto* owner = h.engine().CreateObject("screen")->AddComponent<eng::Button>();
  // Taken before a toast moves the image, so the last check shows the move was undone.
  const float startY = toast->scrollImg->gameObject()->rect().localPosition.y;
  owner->StartCoroutine(toastOf("first"));
  owner->StartCoroutine(toastOf("second"));
  h.step(2);
  EXPECT_TRUE(toast->isScroll);
  EXPECT_EQ(toast->scrollTxt->text, "first");
  // Brackets the toast's time: still up after about 3.4 seconds, gone by about 3.6. A second toast
  // queued behind the first would keep isScroll true at the later check.
  h.stepSeconds(3.4);
  EXPECT_TRUE(toast->isScroll);
  EXPECT_EQ(toast->scrollTxt->text, "first");
  h.stepSeconds(0.2);
  EXPECT_FALSE(toast->isScroll);
  EXPECT_FALSE(toast->scrollImg->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(toast->scrollImg->gameObject()->rect().localPosition.y, startY);
}

TEST_F(ServicesTest, APanelThatClosesRightAfterAskingForAToastDoesNotBlockLaterToasts) {
  changeTo("Lobby");
  auto* panel = h.engine().CreateObject("panel")->AddComponent<eng::Button>();
  panel->StartCoroutine(toastOf("saved"));
  panel->gameObject()->SetActive(false);  // closes in the same frame: its tasks end
  h.step(2);
  // An ended task must not leave the flag true: a toast asked for while it is set is dropped, so
  // later ones would be lost too.
  EXPECT_FALSE(toast->isScroll);
  auto* other = h.engine().CreateObject("screen")->AddComponent<eng::Button>();
  other->StartCoroutine(toastOf("next"));
  h.step(2);
  EXPECT_TRUE(toast->isScroll);
  EXPECT_EQ(toast->scrollTxt->text, "next");
  EXPECT_TRUE(toast->scrollImg->gameObject()->activeSelf());
}

TEST_F(ServicesTest, AToastAskedForDuringASceneChangeShowsOnlyOnceTheSceneHasLoaded) {
  auto* owner = h.engine().CreateObject("keeper")->AddComponent<eng::Button>();
  // A coroutine ends with its owner, so the owner has to survive the scene change for the waiting
  // toast to be shown.
  h.engine().DontDestroyOnLoad(owner->gameObject());
  loading->SceneChange("Lobby");
  owner->StartCoroutine(toastOf("hello"));
  h.step(1);
  EXPECT_FALSE(toast->isScroll);
  h.stepUntil([&] { return loading->isLoading; }, 300);
  h.step(2);
  EXPECT_TRUE(toast->isScroll);
  EXPECT_EQ(toast->scrollTxt->text, "hello");
}

TEST_F(ServicesTest, ASecondSceneChangeWhileOneLoadsIsDroppedAndThePanelEndsAtHundredPercent) {
  loading->SceneChange("Lobby");
  EXPECT_TRUE(loading->sceneObject->activeSelf());
  h.step(1);
  // One frame in, the first load is still running; this request is dropped, not queued, so the
  // scene stays Lobby.
  loading->SceneChange("InGame");
  h.stepUntil([&] { return loading->isLoading; }, 300);
  EXPECT_EQ(loading->curSceneName, "Lobby");
  EXPECT_EQ(h.engine().scenes().activeName(), "Lobby");
  EXPECT_EQ(loading->progressText->text, "100%");
  EXPECT_FALSE(loading->sceneObject->activeSelf());
}

TEST_F(ServicesTest, LeavingTheTableForTheLobbyCountsTheChocoCoinsWon) {
  user->chocoAmt = 120;
  user->startCointAmt = 100;
  user->getCoinAmt = 7;
  changeTo("Lobby");  // from the log-in scene: unchanged
  EXPECT_EQ(user->getCoinAmt, 7);
  changeTo("InGame");
  changeTo("Lobby");
  // 120 held less 100 at the start gives 20. It replaces the earlier 7; adding to it would give
  // 27.
  EXPECT_EQ(user->getCoinAmt, 20);
}

TEST_F(ServicesTest, BackKeyOpensTheExitDialogOnlyInTheLobbyAndLogInScenes) {
  changeTo("InGame");
  h.pressBack();
  h.step(1);
  EXPECT_FALSE(loading->exitPanel->activeSelf());
  changeTo("Lobby");
  h.pressBack();
  h.step(1);
  ASSERT_TRUE(loading->exitPanel->activeSelf());
  EXPECT_EQ(loading->exitText->text, LanguageManager::Instance()->LocalLanguage("S01", "02"));
  // Two empty strings would pass the comparison above, so the text is checked on its own.
  EXPECT_FALSE(loading->exitText->text.empty());
  EXPECT_TRUE(h.tap("cancelBt"));
  EXPECT_FALSE(loading->exitPanel->activeSelf());
}

TEST_F(ServicesTest, ExitOkPostsTheGameExitAndQuitsEvenWithoutAnAnswer) {
  http->Script("/game/gameExit", zbtest::NetworkDown());
  user->sessionId = 42;
  user->authCode = "code";
  changeTo("Lobby");
  h.pressBack();
  h.step(1);
  ASSERT_TRUE(h.tap("confBt"));
  h.stepUntil([&] { return h.device().quitRequested(); }, 300);
  auto posts = http->requestsTo("/game/gameExit");
  // With the network down the same request goes out four times, and the quit still follows.
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(posts[0].field("sessionId"), "42");
}

TEST_F(ServicesTest, AnEffectAskedForWhileOnePlaysIsSkippedAndASwitchedOffChannelIsLeftAlone) {
  SoundManager* sound = SoundManager::Instance();
  auto& log = eng::GetAudioLog(h.engine());
  sound->CommonClickFX();
  h.step(1);
  sound->CommonClickFX();
  EXPECT_EQ(log.playsOf("Sounds/fx_button_click").size(), 1u);
  h.stepSeconds(sound->fxDuration() + 0.1);
  sound->CommonClickFX();
  EXPECT_EQ(log.playsOf("Sounds/fx_button_click").size(), 2u);

  sound->StartClip("Lobby/bg_Lobby", true, 0.5f);
  ASSERT_TRUE(sound->audioSource[0]->isPlaying());
  user->musicYN = "N";
  sound->StopClip("M");
  // Five seconds leave room for a delayed stop or a fade to show, if StopClip had started one.
  h.stepSeconds(5);
  EXPECT_TRUE(sound->audioSource[0]->isPlaying());
}

TEST_F(ServicesTest, TheSpinnerIsOneSwitch) {
  loading->Loading(true);
  loading->Loading(true);
  EXPECT_TRUE(loading->loading->activeSelf());
  // One off undoes two ons: a counter would still stand at 1 here and keep the spinner up.
  loading->Loading(false);
  EXPECT_FALSE(loading->loading->activeSelf());
  EXPECT_EQ(loading->loading->rect().rotationZ, 0);
}

}  // namespace

TEST_F(ServicesTest, TheModalBoxAndTheSpinnerCoverEveryPanelOfTheScreen) {
  changeTo("Lobby");
  eng::Engine& e = h.engine();
  eng::GameObject* canvas = e.CreateObject("UICanvas");
  ConfirmBox* box = ConfirmBox::Build(*canvas);
  // A panel built after the box, as the screens' later panels are.
  eng::GameObject* later = e.CreateObject("SafeBox", canvas);
  int taps = 0;
  e.CreateObject("pullPushBt", later)->AddComponent<eng::Button>()->onClick.AddListener([&] {
    ++taps;
  });
  ASSERT_TRUE(h.tap("pullPushBt"));

  box->ConfirmSet("S02", "29", [] {});
  EXPECT_FALSE(h.tap("pullPushBt"));
  EXPECT_EQ(box->yesBt->TryTap(), eng::TapResult::Taken);
  loading->Loading(true);
  // The spinner lies above the box too, so the button that took a tap a moment ago is now covered.
  EXPECT_EQ(box->yesBt->TryTap(), eng::TapResult::Blocked);
  loading->Loading(false);
  box->ClosedConfirm();
  EXPECT_TRUE(h.tap("pullPushBt"));
  EXPECT_EQ(taps, 2);
}

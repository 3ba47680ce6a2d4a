#pragma once
// What the settings tests share: the client's scenes on the virtual clock with the fake
// HTTP transport, a signed-in session, the lobby reached through the scene change, and a
// record of what the player was shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/settings.h"
#include "app/user_data.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"
#include "testsupport/trace_recorder.h"

namespace settingstest {

// Puts the deployment settings back as they were when the scope ends.
struct ConfigRestore {
  AppConfig saved = AppConfig::Get();
  ~ConfigRestore() { AppConfig::Get() = saved; }
};

class LobbyFixture : public ::testing::Test {
 protected:
  static constexpr const char* kApi = "https://api.test";

  void SetUp() override {
    RegisterClientScenes(h.engine());
    user = UserData::Instance();
    user->apiServerUrl = kApi;
    user->sessionId = 77;
    user->authCode = "auth-1";
    user->refCode = "REF123";
    user->userNic = "nick";
    user->languageType = "eng";
    user->friendYn = "Y";
    user->serverAppVersion = user->appVersion;
    loading = LoadingScene::Instance();
    common = CommonFunction::Instance();
    EnterLobby();
  }

  void TearDown() override {
    for (const auto& e : h.engine().errors()) ADD_FAILURE() << "engine error: " << e;
  }

  void ChangeTo(const std::string& scene) {
    loading->SceneChange(scene);
    ASSERT_TRUE(
        h.stepUntil([&] { return loading->isLoading && loading->curSceneName == scene; }, 300));
  }

  void EnterLobby() {
    ChangeTo("Lobby");
    h.step(1);  // the panels' first frame
    settings = Settings::Find(h.engine());
    ASSERT_NE(settings, nullptr);
  }

  // Opens the settings from the lobby menu on a tab ("accountTapBt", "optionTapBt", ...).
  void OpenTab(const std::string& tabButton) {
    ASSERT_TRUE(h.tap("settingBt"));
    ASSERT_TRUE(h.tap(tabButton));
  }

  // An "S02" text in a language, whatever the player's language is.
  std::string S02(const std::string& id, const std::string& language = "eng") {
    const std::string keep = user->languageType;
    user->languageType = language;
    std::string text = LanguageManager::Instance()->LocalLanguage("S02", id);
    user->languageType = keep;
    return text;
  }

  std::vector<std::string> Shown(const std::string& kind) const { return shown.of(kind); }

  zbtest::TraceRecorder shown;
  zbtest::FakeHttpScope http;
  zbtest::Harness h;
  UserData* user = nullptr;
  LoadingScene* loading = nullptr;
  CommonFunction* common = nullptr;
  Settings* settings = nullptr;
};

}  // namespace settingstest

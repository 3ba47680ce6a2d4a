// The profile pop-up of the table scene: no lobby and no message box around it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/trace.h"
#include "app/user_data.h"
#include "social/user_profile_popup.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"

namespace {

// Loads the real table scene and removes a friend from the card there, once with success and once
// with a refusal. Without the lobby fixture, the test sets up the session itself and collects
// toasts through a trace sink. Each pass reopens the card, because a removal closes it whatever
// the server answered.
TEST(ProfileAtTable, AFriendsCardOffersNoMessageAndRemovesTheFriendAsInTheLobby) {
  zbtest::FakeHttpScope http;
  zbtest::Harness h;
  std::vector<std::string> toasts;
  trace::SetSink([&](const std::string& kind, const std::string& text) {
    if (kind == "toast") toasts.push_back(text);
  });
  RegisterClientScenes(h.engine());
  UserData* user = UserData::Instance();
  user->apiServerUrl = "https://api.test";
  user->sessionId = 77;
  user->userImgLink = "/p/me.jpg";
  LoadingScene* loading = LoadingScene::Instance();
  loading->SceneChange("InGame");
  ASSERT_TRUE(
      h.stepUntil([&] { return loading->isLoading && loading->curSceneName == "InGame"; }, 300));

  auto* profile = h.engine().Find("ProfileInfo")->GetComponent<UserProfile>();
  ASSERT_NE(profile, nullptr);
  // Both links are empty in this scene, so the removal below has to work without the lobby and the
  // message box.
  EXPECT_FALSE(profile->message);
  EXPECT_FALSE(profile->lobbyManager);
  EXPECT_FALSE(h.isActive("myProfileBt"));

  // This answer has no picture, amounts or level, so the card must also open with those fields
  // absent. It serves both passes.
  http->Script(
      "/user/userProfile",
      zbtest::Json(nlohmann::json{
          {"code", 0}, {"data", {{"sessionId", 501}, {"userNic", "ANA"}, {"friendYn", "Y"}}}}
                       .dump()));
  // Only a removal the server made is announced.
  for (const int code : {0, 3}) {
    SCOPED_TRACE(code);
    toasts.clear();
    http->Script("/friend/friendAcc", zbtest::Json(nlohmann::json{{"code", code}}.dump()));
    profile->StartCoroutine(profile->SeeUserProfile(501, false, ""));
    h.step(4);
    ASSERT_TRUE(profile->IsShown());
    EXPECT_FALSE(profile->frdMessageGo->activeSelf());
    // Requests pile up over the passes, so exactly one new one is expected on top of this count.
    const size_t before = http->requestsTo("/friend/friendAcc").size();
    ASSERT_TRUE(h.tap("frdStateBt"));
    h.step(8);
    const auto acc = http->requestsTo("/friend/friendAcc");
    ASSERT_EQ(acc.size(), before + 1);
    EXPECT_EQ(
        acc.back().fieldNames(),
        (std::vector<std::string>{"siteCode", "sessionId", "frdSessionId", "status", "authCode"}));
    EXPECT_EQ(acc.back().field("frdSessionId"), "501");
    EXPECT_EQ(acc.back().field("status"), "N");
    EXPECT_FALSE(profile->IsShown());
    // The overlay is looked at only if the scene has one; where it exists, it must be off again
    // after the removal.
    if (loading->loading) {
      EXPECT_FALSE(loading->loading->activeSelf());
    }
    const std::vector<std::string> expected =
        code == 0 ? std::vector<std::string>{LanguageManager::Instance()->LocalLanguage(
                        "S02", "24", {std::string("ANA")})}
                  : std::vector<std::string>{};
    EXPECT_EQ(toasts, expected);
    h.stepSeconds(5);  // the toast has gone
  }
  // The sink refers to the local toasts list, so it is removed before that list goes out of scope.
  trace::SetSink(nullptr);
  // Errors the engine only recorded fail the test too, even if the expectations above held.
  for (const auto& e : h.engine().errors()) ADD_FAILURE() << "engine error: " << e;
}

}  // namespace

// The profile pop-up of the table scene: no lobby and no message box around it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/trace.h"
#include "app/user_data.h"
#include "social/user_profile_popup.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"

namespace {

TEST(ProfileAtTable, AFriendsCardOffersNoMessageAndARemovalIsNotAnnounced) {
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
  h.loadScene("InGame");
  LoadingScene::Instance()->curSceneName = "InGame";
  h.step(2);

  auto* profile = h.engine().Find("ProfileInfo")->GetComponent<UserProfile>();
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(profile->message);
  EXPECT_FALSE(profile->lobbyManager);
  EXPECT_FALSE(h.isActive("myProfileBt"));

  http->Script(
      "/user/userProfile",
      zbtest::Json(
          nlohmann::json{{"code", 0}, {"data", {{"sessionId", 501}, {"friendYn", "Y"}}}}.dump()));
  profile->StartCoroutine(profile->SeeUserProfile(501, false, ""));
  h.step(4);
  ASSERT_TRUE(profile->IsShown());
  EXPECT_FALSE(profile->frdMessageGo->activeSelf());
  ASSERT_TRUE(h.tap("frdStateBt"));
  h.step(8);
  EXPECT_TRUE(http->requestsTo("/friend/friendAcc").empty());
  EXPECT_TRUE(profile->IsShown());
  EXPECT_TRUE(toasts.empty());
  trace::SetSink(nullptr);
  for (const auto& e : h.engine().errors()) ADD_FAILURE() << "engine error: " << e;
}

}  // namespace

// The outside sign-ins of the service hub: Facebook sign-in, share and log-out, and Google
// sign-in exchanged for the cloud identity service's user id.
#include <nlohmann/json.hpp>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/main_thread_handoff.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "net/api_reply.h"
#include "platform/outside_services.h"

namespace {

platform::FacebookService* Facebook() {
  return platform::OutsideServices::Get().facebook.get();
}

// Every byte outside the unreserved characters as %XX, so that a nickname stays one query
// value whatever it holds.
std::string PercentEncode(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: a negative char would index kHex out of its range. The high half is
  // written first, so a space (0x20) becomes "%20" and the UTF-8 pair C3 A9 becomes "%C3%A9".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string ShareLink(const std::string& userNic) {
  return AppConfig::Get().payHost + "/voucher/appView?userNic=" + PercentEncode(userNic);
}

}  // namespace

void CommonFunction::FBSignIn(bool isLogin) {
  // Raised before the coroutine starts, because a sign-in that fails on its first step lowers it
  // again through SocialLoginFalse; raised afterwards, it would stay up.
  isSocialTask = true;
  StartCoroutine(FBSignInCor(isLogin));
}

eng::Task CommonFunction::FBSignInCor(bool isLogin) {
  platform::FacebookService* fb = Facebook();
  if (!fb) {
    SocialLoginFalse();
    co_return;
  }
  // The pattern of each awaited outside call here: MakeLater makes an empty slot, Deliver gives
  // the callback that fills it by way of the hand-off, and the coroutine sleeps until Arrived sees
  // it filled.
  auto login = MakeLater<platform::FacebookLoginResult>();
  fb->LogInWithReadPermissions({"public_profile"}, Deliver(handoff_, login));
  auto loggedIn = Arrived(login);
  co_await eng::WaitUntil(loggedIn);
  // The delivered result is not read; what counts is whether the service now holds a log-in.
  if (!fb->IsLoggedIn()) {
    SocialLoginFalse();
    co_return;
  }
  if (!isLogin) co_return;

  auto ids = MakeLater<platform::FacebookGraphResult>();
  fb->GraphGet("/me/ids_for_business", Deliver(handoff_, ids));
  auto idsCame = Arrived(ids);
  co_await eng::WaitUntil(idsCame);
  // With exceptions turned off, broken text gives a discarded value instead of throwing out of the
  // coroutine. A reported error gives a null value.
  const nlohmann::json answer = (*ids)->error.empty()
                                    ? nlohmann::json::parse((*ids)->jsonText, nullptr, false)
                                    : nlohmann::json();
  const nlohmann::json* items = jsonread::Find(answer, "data");
  // Without a list the access token's own user id serves as fbMergeId. An empty list is still a
  // list: the loop then sets nothing, and an fbMergeId that is empty fails the sign-in below.
  if (!items || !items->is_array()) {
    fbMergeId = fb->AccessTokenUserId();
  } else {
    const std::string& appId = AppConfig::Get().facebookAppId;
    for (const nlohmann::json& item : *items) {
      const std::string id = jsonread::String(item, "id");
      const std::string itemApp = jsonread::String(item, "app.id");
      // If this app is A, the items (id 1, app A) and (id 2, app B) give fbMergeId 1 and fbStandId
      // 2. An item without an app id counts as another app's, and of several others the last one
      // stays.
      if (!itemApp.empty() && itemApp == appId)
        fbMergeId = id;
      else
        fbStandId = id;
    }
  }
  if (fbMergeId.empty()) {
    // The log-in itself did succeed, so it is undone; otherwise Facebook would stay logged in
    // after the hub has ended the sign-in as failed.
    FBLogOut();
    SocialLoginFalse();
  }
}

void CommonFunction::FBShare() {
  platform::FacebookService* fb = Facebook();
  if (!fb) return;
  // A log-in that already exists is used and kept. One made just for sharing, in FBShareWait, is
  // closed again after the post.
  if (!fb->IsLoggedIn()) {
    StartCoroutine(FBShareWait());
    return;
  }
  StartCoroutine(PostShare(false));
}

eng::Task CommonFunction::FBShareWait() {
  platform::FacebookService* fb = Facebook();
  if (!fb) co_return;
  // The sign-in's own end, success or failure: a failed one shares nothing, now or later.
  isSocialTask = true;
  co_await FBSignInCor(false);
  // FBSignInCor returns no result, so the service is asked again whether it worked.
  if (!fb->IsLoggedIn()) co_return;
  co_await PostShare(true);
}

eng::Task CommonFunction::PostShare(bool logOutAfter) {
  platform::FacebookService* fb = Facebook();
  if (!fb) co_return;
  auto shared = MakeLater<std::string>();
  fb->FeedShare(ShareLink(userData ? userData->userNic : ""), Deliver(handoff_, shared));
  auto answered = Arrived(shared);
  co_await eng::WaitUntil(answered);
  ToastKey((*shared)->empty() ? "112" : "111");
  // The toast runs as a coroutine of its own, so the log-out does not wait for it.
  if (logOutAfter) FBLogOut();
}

void CommonFunction::ToastKey(const std::string& elementId) {
  if (ScrollMessage* toast = scrollMessage.get())
    StartCoroutine(toast->ScrollMsg("S02", elementId, {}));
}

void CommonFunction::FBLogOut() {
  platform::FacebookService* fb = Facebook();
  // Without a log-in the ids stay as they are; they are cleared only along with a real log-out.
  if (!fb || !fb->IsLoggedIn()) return;
  fb->LogOut();
  fbMergeId = "";
  fbStandId = "";
}

void CommonFunction::FireBaseInit() {
  platform::GoogleSignInService* google = platform::OutsideServices::Get().google.get();
  // Runs before each Google sign-in, so a service that already has its configuration is left
  // alone.
  if (google && !google->HasConfiguration())
    google->Configure(AppConfig::Get().googleWebClientId, true, false);
}

void CommonFunction::FireBaseSignIn() {
  isSocialTask = true;
  FireBaseInit();
  StartCoroutine(FireBaseSignInCor());
}

// Two exchanges in a row: Google's sign-in yields an id token, and the identity service turns that
// into a user id. A failure in either ends in SocialLoginFalse.
eng::Task CommonFunction::FireBaseSignInCor() {
  platform::OutsideServices& services = platform::OutsideServices::Get();
  std::shared_ptr<platform::GoogleSignInService> google = services.google;
  if (!google) {
    SocialLoginFalse();
    co_return;
  }
  auto signIn = MakeLater<platform::GoogleSignInResult>();
  google->SignIn(Deliver(handoff_, signIn));
  auto signedIn = Arrived(signIn);
  co_await eng::WaitUntil(signedIn);
  // The identity service is reached only once the push check has reported it ready.
  if ((*signIn)->status != platform::GoogleSignInResult::Status::Completed || !firebaseAuth) {
    SocialLoginFalse();
    co_return;
  }
  // This copy keeps the service alive through the wait, whatever happens to firebaseAuth
  // meanwhile.
  std::shared_ptr<platform::CloudIdentityService> identity = firebaseAuth;
  auto credential = MakeLater<platform::IdentitySignInResult>();
  identity->SignInWithGoogleIdToken((*signIn)->idToken, Deliver(handoff_, credential));
  auto exchanged = Arrived(credential);
  co_await eng::WaitUntil(exchanged);
  // Without a user id nothing could log in; the sign-in ends as failed.
  if ((*credential)->status != platform::IdentitySignInResult::Status::Completed ||
      (*credential)->userId.empty()) {
    SocialLoginFalse();
    co_return;
  }
  if (platform::AnalyticsService* analytics = services.analytics.get()) {
    analytics->SetCollectionEnabled(true);
    analytics->LogEvent("Zembrin Firebase Test");
  }
  // Set last, because a filled id is what makes SigningIn false for the Google kind; isSocialTask
  // stays up on success.
  fireBaseTokenId = (*credential)->userId;
}

void CommonFunction::FireBaseLogOut() {
  // The id marks a finished sign-in; without one neither service is called.
  if (fireBaseTokenId.empty()) return;
  platform::OutsideServices& services = platform::OutsideServices::Get();
  if (services.google) services.google->SignOut();
  if (firebaseAuth) firebaseAuth->SignOut();
  fireBaseTokenId = "";
}

void CommonFunction::SocialLoginFalse() {
  LoadingScene* loading = loadingScene.get();
  // Only the log-in screen drops the ids, and does so before it reloads. A sign-in that fails
  // elsewhere, such as one for a share, leaves them alone, but the task flag is lowered in either
  // case.
  if (loading && loading->curSceneName == "Login") {
    fbMergeId = "";
    fbStandId = "";
    fireBaseTokenId = "";
    loading->SceneChange("Login");
  }
  isSocialTask = false;
  if (loading) loading->Loading(false);
}

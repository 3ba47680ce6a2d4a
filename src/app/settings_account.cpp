// The settings' account tab: log-out, linking the account to a social account, and
// switching to another social account.
#include "app/common_function.h"
#include "app/confirm_box.h"
#include "app/loading_scene.h"
#include "app/login_prefs.h"
#include "app/outcome_unknown.h"
#include "app/scroll_message.h"
#include "app/settings.h"
#include "app/user_data.h"
#include "net/network_manager.h"

namespace {
// Prefers the reference taken in OnEnable and falls back to the service's accessor when that is
// empty or gone.
CommonFunction* hub(const eng::Ref<CommonFunction>& common) {
  return common ? common.get() : CommonFunction::Instance();
}
}  // namespace

// Logs out of the provider used for the last log-in. With any other stored value, or none, no
// provider is called, but waitLogout still returns the player to the log-in scene.
void Settings::SocialLogOut() {
  CommonFunction* c = hub(common);
  const std::string last = engine().prefs().GetString(LoginPrefs::LAST_LOGIN);
  if (last == "FAC")
    c->FBLogOut();
  else if (last == "GOO")
    c->FireBaseLogOut();
  StartCoroutine(waitLogout());
}

// The other stored keys stay: the log-in screen shows its buttons, and a stored guest id is
// used again by the guest button.
eng::Task Settings::waitLogout() {
  // The provider's log-out was started just before and is not awaited; this fixed delay is the
  // time it gets before the scene changes.
  co_await eng::WaitForSeconds(2);
  engine().prefs().DeleteKey(LoginPrefs::FIRST_REG);
  LoadingScene::Instance()->SceneChange("Login");
  UserData::Instance()->ResetUserdata();
}

// When the hub already holds an id for the platform, no new sign-in is started and
// WaitSocialActive goes on with what is held.
void Settings::OnClickLinkSocial(const std::string& platform) {
  LoadingScene::Instance()->Loading(true);
  CommonFunction* c = hub(common);
  if (platform == "FAC") {
    if (c->fbMergeId.empty()) c->FBSignIn(true);
  } else if (platform == "GOO") {
    if (c->fireBaseTokenId.empty()) c->FireBaseSignIn();
  }
  StartCoroutine(WaitSocialActive(platform, false));
}

// Unlike linking, this logs out first and signs in anew every time, so an account already held is
// not simply reused.
void Settings::OnClickDifSocial(const std::string& platform) {
  CommonFunction* c = hub(common);
  if (platform == "FAC") {
    c->FBLogOut();
    c->FBSignIn(true);
  } else if (platform == "GOO") {
    c->FireBaseLogOut();
    c->FireBaseSignIn();
  }
  StartCoroutine(WaitSocialActive(platform, true));
}

// Waits until the hub's sign-in is over, then either switches account (isDif) or starts the link
// check. If the hub goes away, the wait ends, the token stays empty and the coroutine stops.
eng::Task Settings::WaitSocialActive(std::string socialType, bool isDif) {
  eng::Ref<CommonFunction> c = hub(common);
  auto signingIn = [c, socialType] { return c && c->SigningIn(socialType); };
  co_await eng::WaitWhile(signingIn);
  const std::string tokenId = c ? c->SocialToken(socialType) : "";
  if (tokenId.empty()) co_return;  // cancelled or failed: the hub has hidden the spinner
  if (isDif)
    ReLogin(socialType);
  else
    co_await LinkSocialCheckCor(socialType, tokenId);
}

// Clears the other platform's ids so that the chosen one's remain for the log-in scene: "FAC"
// clears fireBaseTokenId, anything else clears both fb ids. LAST_LOGIN is stored before the scene
// change is requested.
void Settings::ReLogin(const std::string& platform) {
  CommonFunction* c = hub(common);
  if (platform == "FAC") {
    c->fireBaseTokenId.clear();
  } else {
    c->fbMergeId.clear();
    c->fbStandId.clear();
  }
  engine().prefs().SetString(LoginPrefs::LAST_LOGIN, platform);
  LoadingScene::Instance()->SceneChange("Login");
  UserData::Instance()->ResetUserdata();
}

// Updates the session flag and the button together, so that Start derives the same button state
// from the flag when the lobby is next built. Unknown platforms are ignored.
void Settings::MarkLinked(const std::string& platform) {
  UserData* user = UserData::Instance();
  if (platform == "FAC") {
    user->isLinkFB = true;
    if (linkFBBt) linkFBBt->interactable = false;
  } else if (platform == "GOO") {
    user->isLinkGOO = true;
    if (linkGooBt) linkGooBt->interactable = false;
  }
}

// First of two steps: asks the server whether the id can be linked. Only code 0 leads on to
// LinkSocialCor, which makes the link.
eng::Task Settings::LinkSocialCheckCor(std::string platform, std::string tokenId) {
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("userId", tokenId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("idType", platform);
  form.AddField("sessionId", user->sessionId);
  form.AddField("refCode", user->refCode);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/user/addUserIdCheck",
                                                   std::move(form), nullptr, true, outcome);
  if (!outcome->answered()) co_return;
  switch (outcome->reply.code()) {
    case 0:
      // The link tells the player itself when it succeeds; a failed link says nothing.
      co_await LinkSocialCor(platform, tokenId);
      break;
    case -100:  // already linked to this account
      MarkLinked(platform);
      break;
    case -200:  // linked to another game account: offer to switch to it
      if (confirmBox) {
        // The player may answer after this panel has gone, so the callback holds a Ref and tests
        // it.
        eng::Ref<Settings> self(this);
        confirmBox->ConfirmSet("S02", "34", [self, platform] {
          if (self) self->ReLogin(platform);
        });
      }
      break;
    default:
      break;
  }
}

// Second step, which changes the account on the server; it is therefore sent with
// RetryPolicy::Once, unlike the check before it.
eng::Task Settings::LinkSocialCor(std::string platform, std::string tokenId) {
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("userId", std::move(tokenId));
  form.AddField("gameCode", user->gameCode);
  form.AddField("idType", std::move(platform));
  form.AddField("sessionId", user->sessionId);
  form.AddField("refCode", user->refCode);
  form.AddField("pltCode", user->pltCode);
  form.AddField("version", user->appVersion);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/user/addUserId",
                                                   std::move(form), nullptr, true, outcome,
                                                   RetryPolicy::Once);
  // With an unknown result the player is told and nothing is marked as linked; only Done goes on
  // to update the session.
  if (outcome->result() == RequestOutcome::Result::Unknown) SayOutcomeUnknown(*this);
  if (outcome->result() != RequestOutcome::Result::Done) co_return;
  const ApiReply& reply = outcome->reply;
  // Fetched again because the coroutine was suspended since the pointer was first taken.
  user = UserData::Instance();
  user->userId = reply.GetString("data.userId", user->userId);
  user->idType = reply.GetString("data.idType", user->idType);
  // The server may list several kinds: "FAC" and "GOO" together disable both link buttons. Entries
  // that are not strings are skipped.
  for (const auto& kind : reply.GetArray("data.idTypeGroup"))
    if (kind.is_string()) MarkLinked(kind.get<std::string>());
  // Stores the kind now held in the session, which SocialLogOut later reads to choose the
  // provider.
  engine().prefs().SetString(LoginPrefs::LAST_LOGIN, user->idType);
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", "21", {}));
}

/*
 * Posts the player's yes or no on one friendship as a form built from the current session, and
 * leaves the result in an outcome object shared with the caller.
 */
#include "social/friend_answer.h"

#include "app/user_data.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"

eng::Task PostFriendAcc(int64_t frdSessionId, std::string yn,
                        std::shared_ptr<RequestOutcome> outcome) {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("frdSessionId", frdSessionId);
  form.AddField("status", yn);
  form.AddField("authCode", user->authCode);
  // The form is moved into the request, so every field has to be added before this call.
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/friend/friendAcc",
                                                   std::move(form), nullptr, true,
                                                   std::move(outcome), RetryPolicy::Once);
}

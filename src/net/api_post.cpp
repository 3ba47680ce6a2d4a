/*
 * Forwards the call to RequestPost and ends when that does, with the host read as the task runs
 * rather than when the reply comes.
 */
#include "net/api_post.h"

#include "app/user_data.h"
#include "net/network_manager.h"

eng::Task ApiPost(std::string path, WWWForm form, bool isLoading,
                  std::shared_ptr<RequestOutcome> outcome, RetryPolicy retry) {
  co_await NetworkManager::Instance()->RequestPost(UserData::Instance()->apiServerUrl + path,
                                                   std::move(form), nullptr, isLoading,
                                                   std::move(outcome), retry);
}

/*
 * Handles a call whose outcome is unknown by starting two independent coroutines: a toast on the
 * caller's object and a balance read on the CommonFunction service.
 */
#include "app/outcome_unknown.h"

#include <memory>

#include "app/common_function.h"
#include "app/scroll_message.h"
#include "net/network_manager.h"

namespace {

eng::Task RefreshBalance(CommonFunction* common, eng::Ref<eng::Component> owner,
                         std::function<void()> showBalance) {
  // GetUserCash reports through this shared flag; it starts false, so showBalance is skipped
  // unless the read sets it.
  auto refreshed = std::make_shared<bool>(false);
  co_await common->GetUserCash(refreshed);
  if (*refreshed && owner && showBalance) showBalance();
}

}  // namespace

void SayOutcomeUnknown(eng::Component& owner, const std::string& failureElement,
                       std::function<void()> showBalance) {
  ScrollMessage* toast = ScrollMessage::Instance();
  owner.StartCoroutine(failureElement.empty() ? toast->ScrollMsg(NetworkManager::kNotConnectedText)
                                              : toast->ScrollMsg("S02", failureElement, {}));
  CommonFunction* common = CommonFunction::Instance();
  // Started on the service, with the owner held only as a Ref that is tested after the wait.
  common->StartCoroutine(
      RefreshBalance(common, eng::Ref<eng::Component>(&owner), std::move(showBalance)));
}

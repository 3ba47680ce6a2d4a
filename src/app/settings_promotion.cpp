// The settings' promotion code.
#include "app/language_manager.h"
#include "app/outcome_unknown.h"
#include "app/settings.h"
#include "app/user_data.h"
#include "net/network_manager.h"

// An empty or missing field sends nothing. The coroutine takes its own copy of the text, so later
// edits to the field don't change the request.
void Settings::OnClickPromotion() {
  if (promotionInput && !promotionInput->text.empty())
    StartCoroutine(PromotionRegCor(promotionInput->text));
}

eng::Task Settings::PromotionRegCor(std::string promCode) {
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("userNic", user->userNic);
  form.AddField("promCode", std::move(promCode));
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/promotion/promotionReg",
                                                   std::move(form), nullptr, true, outcome,
                                                   RetryPolicy::Once);
  if (outcome->result() == RequestOutcome::Result::Unknown) {
    SayOutcomeUnknown(*this);  // the code stays typed; the pop-up shows no verdict
    co_return;
  }
  // Without an answer the typed code and the pop-up stay as they were.
  if (!outcome->answered()) co_return;
  // Any answer clears the field, a refusal such as -2 included, so another try means typing the
  // code again.
  if (promotionInput) promotionInput->text.clear();
  // The picture may still be on from an earlier success; only code 0 turns it on again.
  if (promotionChipImg) promotionChipImg->gameObject()->SetActive(false);
  auto say = [this](std::string text) {
    if (promotionTxt) promotionTxt->text = std::move(text);
  };
  switch (outcome->reply.code()) {
    case 0:
      say(Local("59"));
      if (promotionChipImg) promotionChipImg->gameObject()->SetActive(true);
      break;
    case -1:
      say(Local("61"));
      break;
    case -2:
      say("End of period Code");
      break;
    case -3:
      say(Local("62"));
      break;
    case -4:
      say(Local("60"));
      break;
    default:
      break;  // the pop-up shows the text it had
  }
  // Opened last, so the pop-up appears with its text and picture already settled.
  if (promotionGo) promotionGo->SetActive(true);
}

// The own card's nickname change.
#include <memory>
#include <regex>

#include "app/language_manager.h"
#include "app/outcome_unknown.h"
#include "app/text_filter.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "social/user_profile_popup.h"

// Checks a typed nickname locally, sends it to the server, then copies the accepted name into the
// user data, the card and the lobby. The click handler tests the pattern first, then the word
// filter, and starts the request only after both pass. The pattern has to match the whole text:
// "Al_9" passes, "A" is too short, and "a-b" holds a character outside the set.
bool UserProfile::Validation(const eng::InputField& input) {
  static const std::regex rule("^[a-zA-Z0-9_]{2,10}$");
  return std::regex_match(input.text, rule);
}

void UserProfile::OnClickNicChange() {
  eng::InputField* input = nickChangeInput.get();
  // An empty field asks nothing of the server.
  if (!input || input->text.empty()) return;
  if (!Validation(*input)) {
    Toast("31");
    return;
  }
  // The word filter gets an upper-case copy, so "abC" is checked as "ABC"; the request still
  // carries the name as typed.
  std::string upper = input->text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Without the word list's check no nickname goes to the server.
  if (!textFilter || !textFilter->Nickfilter(upper)) return;
  StartCoroutine(NicChange(input->text));
}

eng::Task UserProfile::NicChange(std::string nick) {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("userNic", nick);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/user/updateUserNic",
                                                   std::move(form), nullptr, true, outcome,
                                                   RetryPolicy::Once);
  // An unknown outcome gets its own message and leaves the local name alone, since the server may
  // or may not have changed it.
  if (outcome->result() == RequestOutcome::Result::Unknown) {
    SayOutcomeUnknown(*this, "47");
    co_return;
  }
  if (!outcome->answered()) co_return;
  if (outcome->reply.code() != 0) {
    Toast("47");
    co_return;
  }
  // The server's spelling of the new name; the name as sent when the answer names none.
  std::string changed = outcome->reply.GetString("data.userNic");
  if (changed.empty()) changed = nick;
  // Reached only with code 0, so a refused change leaves the old name in place everywhere.
  UserData::Instance()->userNic = changed;
  userNic = changed;
  if (nickTxt) {
    nickTxt->text = changed;
    nickTxt->gameObject()->SetActive(true);
  }
  if (LobbyManager* lobby = lobbyManager.get()) lobby->FrontUserInfoSet();
  if (nickChangeBt) nickChangeBt->gameObject()->SetActive(false);
  if (nickChangeInput) {
    nickChangeInput->text = "";
    if (eng::GameObject* group = nickChangeInput->gameObject()->parent()) group->SetActive(false);
  }
}

/*
 * Runs the safe box, which splits the player's chips between cash in hand and a safe. Opening
 * reads both balances from the server and sets the slider to the safe's share; moving the slider
 * changes a preview, and the button sends the difference as a deposit or withdrawal. The balances
 * held here change on a server answer or on closing, never from the slider. After a move, or a
 * refresh, the new cash also goes to UserData and the lobby's top bar.
 */
#include "economy/safe_box_manager.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/outcome_unknown.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

namespace {

// Chips move between hand and safe towards a whole multiple of this.
constexpr double kStep = 1000;

struct Balances {
  double cash = 0;
  double safe = 0;
};

// Both balances of a safe-box answer: code 0 and a `data` that carries both as numbers.
// Anything less is no answer at all, so that a missing balance never reads as 0 chips.
std::optional<Balances> BalancesOf(const ApiReply& reply) {
  if (reply.code() != 0) return std::nullopt;
  const nlohmann::json& data = reply.data();
  const nlohmann::json* cash = jsonread::Find(data, "cashAmt");
  const nlohmann::json* safe = jsonread::Find(data, "safeAmt");
  // Both must be numbers before either is read, so half an answer never replaces the balances.
  if (!cash || !safe || !cash->is_number() || !safe->is_number()) return std::nullopt;
  return Balances{cash->get<double>(), safe->get<double>()};
}

void Show(const eng::Ref<eng::Text>& text, bool on) {
  if (text) text->gameObject()->SetActive(on);
}

}  // namespace

void SafeBoxManager::OnEnable() {
  common = CommonFunction::Instance();
  if (!lobbyManager)
    if (eng::GameObject* o = engine().Find("LobbyManager"))
      lobbyManager = o->GetComponent<LobbyManager>();
}

std::string SafeBoxManager::Short(double amount) const {
  return common ? common->NumberonPoint(amount) : "";
}

void SafeBoxManager::Toast(const char* elementId) {
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", elementId, {}));
}

// Turns the slider's share of all chips into a whole number of thousands for the safe. With 10,000
// chips and the slider at 0.456 the share is 4,560, which gives 4,000. A total of 10,500 at full
// slider gives 10,000, and the odd 500 stay in hand.
double SafeBoxManager::ChipsInSafe(double total, float sliderValue) {
  const double v = sliderValue;
  const double thousands = std::floor(total * v / kStep);
  // The slider holds its value in single precision, so the position of a whole thousand
  // (as the panel sets it on opening) can read as a hair below it. When the next thousand's
  // own position is this very value, that thousand is meant.
  const double next = (thousands + 1) * kStep;
  // With 7,000 of 10,000 in the safe the slider holds about 0.69999999, and the floor gives 6. The
  // next thousand, 7,000, has exactly that position in single precision, so 7,000 is returned. The
  // bound by the total keeps the result from exceeding the chips there are.
  if (total > 0 && next <= total && static_cast<float>(next / total) == sliderValue) return next;
  return thousands * kStep;
}

// Writes the amount without exponent or grouping: 1500000 becomes "1500000", not "1.5e+06". A
// failed conversion gives "0".
std::string SafeBoxManager::DecimalText(double amount) {
  char buf[400];  // room for the largest double in fixed notation
  const auto r = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "0";
}

void SafeBoxManager::OpenSafeBox() {
  LanguageManager* lang = LanguageManager::Instance();
  if (pullPushText) pullPushText->text = lang->LocalLanguage("S02", "11");
  if (safeNoti) safeNoti->text = lang->LocalLanguage("S02", "44");
  StartCoroutine(SBEnterCor());
}

eng::Task SafeBoxManager::SBEnterCor() {
  const UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/safeBox/newUserSafeBox",
                                                   SessionGameForm(*user), nullptr, true, outcome);
  if (!outcome->answered()) co_return;
  const std::optional<Balances> b = BalancesOf(outcome->reply);
  if (!b) co_return;
  // With no chips at all there is nothing to split; leaving here also keeps the share below from
  // dividing zero by zero.
  if (b->cash == 0 && b->safe == 0) {
    Toast("43");
    co_return;
  }
  TakeBalances(b->cash, b->safe);
  // The safe's share of the total: 3,000 in the safe and 7,000 in hand put the slider at 0.3.
  if (chipSlider)
    chipSlider->setValue(static_cast<float>(_userSafeAmt / (_userSafeAmt + _userCashAmt)));
  if (safeboxGO) safeboxGO->SetActive(true);
  if (chipSlider) {
    // Attached once, however often the box is opened.
    eng::Ref<SafeBoxManager> self(this);
    // Cleared before adding, so that opening again without closing does not run OnSliderChips
    // twice per move.
    chipSlider->onValueChanged.RemoveAllListeners();
    chipSlider->onValueChanged.AddListener([self](float) {
      if (self) self->OnSliderChips();
    });
  }
}

// Stores in _chipsAmount what the safe would hold at the slider's position and previews both
// sides. The real balances stay as they are, so the difference from _userSafeAmt is the amount to
// move.
void SafeBoxManager::ShowSplit() {
  const float value = chipSlider ? chipSlider->value() : 0;
  _chipsAmount = ChipsInSafe(_userCashAmt + _userSafeAmt, value);
  if (myChip) myChip->text = Short(_userSafeAmt + _userCashAmt - _chipsAmount);
  if (mySafeboxChip) mySafeboxChip->text = Short(_chipsAmount);
}

// With 3,000 in the safe of 10,000, the slider at 0.5 aims at 5,000 and reads as a deposit of
// 2,000; at 0.1 it aims at 1,000 and reads as a withdrawal of 2,000.
void SafeBoxManager::OnSliderChips() {
  ShowSplit();
  if (!inOutCashText) return;
  if (_userSafeAmt - _chipsAmount > 0) {
    inOutCashText->text = "Withdraw : " + Short(_userSafeAmt - _chipsAmount);
    Show(inOutCashText, true);
  } else if (_chipsAmount - _userSafeAmt > 0) {
    inOutCashText->text = "Deposit : " + Short(_chipsAmount - _userSafeAmt);
    Show(inOutCashText, true);
  } else {
    Show(inOutCashText, false);
  }
}

void SafeBoxManager::OnClickPullPush() {
  // Worked out again, so that the amount sent fits the slider as it stands at the tap.
  ShowSplit();
  // The move's toast waits for the server's word (SBReg).
  if (_userSafeAmt > _chipsAmount && _userSafeAmt > 0)
    StartCoroutine(SBReg("O", _userSafeAmt - _chipsAmount));
  else if (_userSafeAmt < _chipsAmount && _userCashAmt > 0)
    StartCoroutine(SBReg("I", _chipsAmount - _userSafeAmt));
  Show(inOutCashText, false);
}

// Stores and shows the balances. The slider, UserData and the lobby are left to the callers.
void SafeBoxManager::TakeBalances(double cash, double safe) {
  _userCashAmt = cash;
  _userSafeAmt = safe;
  if (myChip) myChip->text = Short(_userCashAmt);
  if (mySafeboxChip) mySafeboxChip->text = Short(_userSafeAmt);
}

eng::Task SafeBoxManager::SBReg(std::string safeType, double chip) {
  // Read before safeType is moved into the form below, after which its content can no longer be
  // relied on.
  const bool withdrawal = safeType == "O";
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("safeType", std::move(safeType));
  form.AddField("safeAmt", DecimalText(chip));
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  // A call without spinner can take the spinner away: the button waits for the answer.
  eng::Ref<eng::Button> button = pullPushBt;
  // Disabled until the answer, so a second tap cannot send another move worked out from the old
  // balances.
  if (button) button->interactable = false;
  auto outcome = std::make_shared<RequestOutcome>();
  // Sent once, because a repeated move could shift the chips twice.
  co_await NetworkManager::Instance()->RequestPost(
      user->apiServerUrl + "/safeBox/newUserSafeBoxReg", std::move(form), nullptr, true, outcome,
      RetryPolicy::Once);
  if (button) button->interactable = true;
  const RequestOutcome::Result result = outcome->result();
  // Neither outcome moved chips as far as this panel is concerned: balances stay and no success
  // toast appears.
  if (result == RequestOutcome::Result::Refused || result == RequestOutcome::Result::TakenOver)
    co_return;
  if (result == RequestOutcome::Result::Unknown) {
    // The callback captures the lobby and not this panel, so it still works when the panel has
    // gone by then.
    eng::Ref<LobbyManager> lobby = lobbyManager;
    SayOutcomeUnknown(*this, "", [lobby] {
      if (lobby) lobby->FrontUserInfoSet();
    });
    // The move may or may not have been made, so the true balances are read from the server.
    StartCoroutine(SBRefresh());
    co_return;
  }
  Toast(withdrawal ? "37" : "36");
  const std::optional<Balances> b = BalancesOf(outcome->reply);
  if (!b) {
    // Made, but the answer lacks the balances it leads to.
    StartCoroutine(SBRefresh());
    co_return;
  }
  TakeBalances(b->cash, b->safe);
  UserData::Instance()->cashAmt = b->cash;
  if (lobbyManager) lobbyManager->FrontUserInfoSet();
}

// Reads both balances again after a move whose result is unknown or came without them. Unlike
// SBEnterCor it neither opens the panel nor shows a toast, and a failed read leaves everything as
// it was.
eng::Task SafeBoxManager::SBRefresh() {
  const UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/safeBox/newUserSafeBox",
                                                   SessionGameForm(*user), nullptr, false, outcome);
  const std::optional<Balances> b = outcome->answered() ? BalancesOf(outcome->reply) : std::nullopt;
  if (!b) co_return;
  TakeBalances(b->cash, b->safe);
  // An empty total would divide zero by zero, so the slider then keeps its place.
  if (chipSlider && b->cash + b->safe > 0)
    chipSlider->setValue(static_cast<float>(_userSafeAmt / (_userSafeAmt + _userCashAmt)));
  UserData::Instance()->cashAmt = b->cash;
  if (lobbyManager) lobbyManager->FrontUserInfoSet();
}

void SafeBoxManager::CloseSafeBox() {
  // Removed before the slider is reset at the end; otherwise that reset could run OnSliderChips on
  // the zeroed amounts.
  if (chipSlider) chipSlider->onValueChanged.RemoveAllListeners();
  Show(inOutCashText, false);
  if (safeboxGO) safeboxGO->SetActive(false);
  _userCashAmt = 0;
  _userSafeAmt = 0;
  _chipsAmount = 0;
  if (chipSlider) chipSlider->setValue(1);
}

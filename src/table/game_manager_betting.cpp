// The local player's betting: the bet button bar, booked bets, the raise panel and the bet
// and time-out requests (1009 and 1013).
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/common_function.h"
#include "app/scene_find.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/result_game.h"
#include "table/table_links.h"

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kYellow{1, 1, 0, 1};
constexpr int kCallFontSize = 29;
constexpr int kCheckFontSize = 32;
constexpr int kMaxRaises = 3;  // a fourth raise in one betting round is refused

// Read afresh on each call, so every request carries the session id held at the moment of sending.
int64_t MySessionId() {
  return UserData::Instance()->sessionId;
}

std::string Short(double amount) {
  return CommonFunction::Instance()->NumberonPoint(amount, false);
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void Enable(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->interactable = on;
}

// The call button's label is the text on its second child.
eng::Text* CallLabel(const eng::Ref<eng::Button>& callBt) {
  if (!callBt) return nullptr;
  eng::GameObject* child = callBt->gameObject()->GetChild(1);
  return child ? child->GetComponent<eng::Text>() : nullptr;
}

void SetCallLabel(const eng::Ref<eng::Button>& callBt, int fontSize, std::string text) {
  if (eng::Text* label = CallLabel(callBt)) {
    label->fontSize = fontSize;
    label->text = std::move(text);
  }
}

}  // namespace

// What the player must still add to call: the table's call amount less what seat 0 has already
// bet. With 500 to call and 200 bet it is 300. It is negative when his own total is the higher,
// and the full call amount when seat 0 is empty.
double GameManager::CallDiff() const {
  const PlayerData* me = Seat(0);
  return NetworkManager::Instance()->GetCallAmt() - (me ? me->playerTotalBetAmt : 0);
}

// ---- Bet buttons ----

void GameManager::OnClickTurnBet(std::string _betStatus) {
  // The seated test must come first, because Seat(0) is then used without a null check.
  if (!IsMySeated() || Seat(0)->playerType != "PLY") return;
  if (isMyTurn) {
    BettingBt(_betStatus);
    return;
  }
  OnClickBetButton(std::move(_betStatus));
}

void GameManager::OnClickBetButton(std::string _betStatus) {
  if (!IsMySeated() || Seat(0)->playerType != "PLY") return;
  if (isMyTurn) {
    if (_betStatus == "RAI")
      RaisePanelTap(true);
    else
      Betting(_betStatus);
    return;
  }
  // Out of turn the tap books the bet; the same tap again takes the booking back.
  const std::string booked = _betStatus == "RAI" ? "ANYCAL" : _betStatus;
  if (preRsvStatus == booked) {
    isReservation = false;
    preRsvStatus = "NON";
    DeActiveBettingState();
    Show(allInActiveGo, false);
    return;
  }
  // The earlier wait is stopped before a new one starts, so one booking at a time polls for the
  // turn. ReservationCor sets the flag again itself.
  isReservation = false;
  StopCoroutine(reservationCor);
  reservationCor = StartCoroutine(ReservationCor(booked));
}

// Holds one booking: it marks the button, polls every 0.2 seconds until the turn comes or the
// booking is cleared, then waits half a second more and sends through Betting.
eng::Task GameManager::ReservationCor(std::string _status) {
  std::string status = std::move(_status);
  // This also zeroes reservationAmt, so it must run before the new price is stored.
  DeActiveBettingState();
  isReservation = true;
  // The price at booking time. A call booked at 200 is dropped if 500 is asked when the turn
  // comes. A booked fold or all-in goes ahead, and so does ANYCAL, which skips the comparison and
  // becomes a plain call.
  reservationAmt = CallDiff();
  preRsvStatus = status;
  ActiveBettingState(status);
  while (true) {
    if (!isReservation) co_return;
    if (isMyTurn) break;
    co_await eng::WaitForSeconds(0.2);
  }
  if (status == "ANYCAL") {
    status = "CAL";
  } else if (CallDiff() > reservationAmt && preRsvStatus != "ALL" && preRsvStatus != "FOL") {
    // A booked call or check that has been outbid is dropped.
    isReservation = false;
    preRsvStatus = "NON";
    DeActiveBettingState();
    co_return;
  }
  co_await eng::WaitForSeconds(0.5);
  // Taken back in the last half second: nothing more to send.
  if (!isReservation) co_return;
  if (isMyTurn) Betting(status);
  // Sent, bet by hand meanwhile or the turn gone: the booking is over either way.
  isReservation = false;
  preRsvStatus = "NON";
  Show(allInActiveGo, false);
}

void GameManager::ActiveBettingState(std::string _betStatus) {
  if (_betStatus == "ALL")
    Show(allInActiveGo, true);
  else if (_betStatus == "FOL")
    Show(foldActiveGo, true);
  else if (_betStatus == "CAL")
    Show(callActiveGo, true);
  else if (_betStatus == "RAI" || _betStatus == "ANYCAL")
    Show(raiseActiveGo, true);
}

void GameManager::DeActiveBettingState() {
  Show(foldActiveGo, false);
  Show(callActiveGo, false);
  Show(raiseActiveGo, false);
  reservationAmt = 0;
}

// Turns a choice into a request. CAL is settled against the stack: with 300 to call, 1000 in cash
// sends CAL 300, while 250, or exactly 300, sends ALL with the whole stack. RAI has no case here,
// since raises go through the raise panel.
void GameManager::Betting(std::string _betStatus) {
  DeActiveBettingState();
  PlayerData* me = Seat(0);
  if (!me) return;
  if (_betStatus == "FOL") {
    SendBetting("FOL", 0);
  } else if (_betStatus == "CAL") {
    const double callDiff = CallDiff();
    // Nothing to call (his own total above every other live total): a check.
    if (callDiff <= 0)
      SendBetting("CHE", 0);
    else if (callDiff < me->cashAmt)
      SendBetting("CAL", callDiff);
    else
      SendBetting("ALL", me->cashAmt);
  } else if (_betStatus == "ALL") {
    SendBetting("ALL", me->cashAmt);
  }
}

void GameManager::BettingBt(std::string _betStatus) {
  DeActiveBettingState();
  PlayerData* me = Seat(0);
  if (!me) return;
  const double callDiff = CallDiff();
  if (_betStatus == "ALL") {
    // The whole stack is a bet the server always takes, whether or not it covers the call.
    if (callDiff >= 0 && me->cashAmt > 0) SendBetting("ALL", me->cashAmt);
    return;
  }
  if (_betStatus == "RAI") {
    RaisePanelTap(false);
    return;
  }
  bool sent = false;
  if (_betStatus == "FOL") {
    sent = SendBetting("FOL", 0);
  } else if (_betStatus == "CAL") {
    if (callDiff > 0) {
      if (callDiff < me->cashAmt)
        sent = SendBetting("CAL", callDiff);
      else
        sent = SendBetting("ALL", me->cashAmt);
    } else {
      sent = SendBetting("CHE", 0);  // nothing to call, or less than nothing
    }
  }
  if (!sent) return;
  preRaiseAmt = 0;
  myStageBetAmt = 0;
}

// ---- Raise panel ----

void GameManager::RaisePanelTap(bool secondSet) {
  // One button both opens and confirms the panel. While it is open, an amount of zero or less
  // closes it; otherwise the amount must beat the call or be the whole stack. With 300 to call and
  // 1000 in cash, 300 does nothing and 400 is sent.
  PlayerData* me = Seat(0);
  if (!me) return;
  const double cash = me->cashAmt;
  if (raiseObjGo && raiseObjGo->activeSelf()) {
    if (raiseCashAmt <= 0) {
      if (raiseBtText) raiseBtText->text = "Raise";
      raiseObjGo->SetActive(false);
    } else if (raiseCashAmt > CallDiff() || raiseCashAmt == cash) {
      OnClickRaiseAmt(raiseCashAmt);
    }
    return;
  }
  raiseCashAmt = 0;
  if (raiseScrollbar) {
    // The old listeners go first, so reopening the panel does not stack a second one on the
    // slider.
    raiseScrollbar->onValueChanged.RemoveAllListeners();
    raiseScrollbar->SetValueWithoutNotify(0);
    if (auto* fill = raiseScrollbar->gameObject()->GetComponent<eng::Image>())
      fill->setFillAmount(0);
  }
  const double callDiff = CallDiff();
  // With a stake of 100, 200 to call and 1000 in cash this opens at 300 when secondSet is true and
  // at 200 when not; a stack of 150 opens at 150. With nothing to call it is one stake, or the
  // stack if smaller.
  double opening = 0;
  if (callDiff > 0)
    opening = callDiff < cash ? (secondSet ? callDiff + stake : callDiff) : cash;
  else if (callDiff == 0)
    opening = cash >= stake ? stake : cash;
  // _preRaiseCashAmt becomes the slider's lower limit, so it must be set before
  // OnScrollBarRaiseAmt runs.
  raiseCashAmt = _preRaiseCashAmt = opening;
  if (raiseBtText) raiseBtText->text = "Raise $" + Short(opening);
  if (raiseMyBetText) raiseMyBetText->text = "Raise : $" + Short(opening);
  OnScrollBarRaiseAmt(cash > 0 ? static_cast<float>(opening / cash) : 0.0f);
  if (raiseScrollbar) {
    eng::Ref<GameManager> self(this);
    raiseScrollbar->onValueChanged.AddListener([self](float v) {
      if (self) self->OnScrollBarRaiseAmt(v);
    });
  }
  if (raiseObjGo) raiseObjGo->SetActive(true);
}

// Turns a slider position into raiseCashAmt and redraws the panel. The slider, the panel's opening
// and the multiple buttons share it, so the same snapping and limits apply to each.
void GameManager::OnScrollBarRaiseAmt(float _scrollValue) {
  PlayerData* me = Seat(0);
  if (!me) return;
  const double cash = me->cashAmt;
  const double callDiff = CallDiff();
  auto place = [&](float v, double amount) {
    if (raiseBtText) raiseBtText->text = "Raise $" + Short(amount);
    if (raiseMyBetText) raiseMyBetText->text = "Raise : $" + Short(amount);
    if (!raiseScrollbar) return;
    // Setting the value without notifying keeps the listener from calling this method again.
    raiseScrollbar->SetValueWithoutNotify(v);
    if (auto* fill = raiseScrollbar->gameObject()->GetComponent<eng::Image>())
      fill->setFillAmount(v);
  };

  RaiseBtDeActive();
  // Rounding to whole chips comes before snapping because the slider is a float: 0.9 of 1000
  // arrives just below 900, and with a stake of 100 the unrounded value would snap down to 800.
  const double a = std::nearbyint(cash * static_cast<double>(_scrollValue));  // halves to even
  // Snaps down to a multiple of the stake: 500 with a stake of 30 becomes 480. A zero stake is
  // skipped, since fmod by zero gives NaN.
  const double snapped = stake > 0 ? a - std::fmod(a, static_cast<double>(stake)) : a;
  raiseCashAmt = callDiff != 0 && callDiff > snapped ? callDiff : snapped;
  // The far end gives the exact stack, not a multiple: 1050 with a stake of 100 stays 1050 instead
  // of 1000.
  if (_scrollValue >= 1) {
    raiseCashAmt = cash;
  } else if (a < _preRaiseCashAmt) {
    // The slider went under the opening amount, which stays.
    raiseCashAmt = _preRaiseCashAmt;
    place(cash > 0 ? static_cast<float>(_preRaiseCashAmt / cash) : 0.0f, _preRaiseCashAmt);
    return;
  } else if (callDiff > 0) {
    raiseCashAmt = cash > callDiff ? snapped : cash;
  } else if (callDiff == 0) {
    raiseCashAmt = cash >= stake ? snapped : cash;
  }
  place(_scrollValue, raiseCashAmt);
}

void GameManager::RaiseBtDeActive() {
  for (auto& img : raiseMultipleBtImg)
    if (img) img->color = kWhite;
}

namespace {

// The multiple buttons' images: x99 first, then x5, x3 and x2.
int MultipleButtonEntry(int multiple) {
  switch (multiple) {
    case 99:
      return 0;
    case 5:
      return 1;
    case 3:
      return 2;
    case 2:
      return 3;
    default:
      return -1;
  }
}

}  // namespace

// The base is the call plus one stake: 200 to call, a stake of 100 and x3 make 900, or the stack
// if that is less. OnScrollBarRaiseAmt then works the amount out again from its share of the
// stack.
void GameManager::OnClickRaiseMultiple(int _multiple) {
  PlayerData* me = Seat(0);
  if (!me || raiseCnt >= kMaxRaises) return;
  const double cash = me->cashAmt;
  if (_multiple == 99)
    raiseCashAmt = cash;
  else
    raiseCashAmt = std::min((CallDiff() + stake) * _multiple, cash);
  OnScrollBarRaiseAmt(cash > 0 ? static_cast<float>(raiseCashAmt / cash) : 0.0f);
  const int entry = MultipleButtonEntry(_multiple);
  // Coloured last, because OnScrollBarRaiseAmt sets the multiple buttons back to white.
  if (entry >= 0 && raiseMultipleBtImg[entry]) raiseMultipleBtImg[entry]->color = kYellow;
}

// Unlike OnClickRaiseMultiple, the base is the call alone, so 200 to call at x3 makes 600. With
// nothing to call the stake is multiplied instead, and a negative difference gives 0.
void GameManager::OnClickRaiseBt(int _multiple) {
  PlayerData* me = Seat(0);
  if (!me || raiseCnt >= kMaxRaises) return;
  const double cash = me->cashAmt;
  const double callDiff = CallDiff();
  if (_multiple == 99)
    raiseCashAmt = cash;
  else if (callDiff > 0)
    raiseCashAmt = callDiff * _multiple;
  else if (callDiff == 0)
    raiseCashAmt = static_cast<double>(_multiple) * stake;
  else
    raiseCashAmt = 0;
  raiseCashAmt = std::min(raiseCashAmt, cash);
  OnScrollBarRaiseAmt(cash > 0 ? static_cast<float>(raiseCashAmt / cash) : 0.0f);
  const int entry = MultipleButtonEntry(_multiple);
  if (entry >= 0 && raiseMultipleBtImg[entry]) raiseMultipleBtImg[entry]->color = kYellow;
}

void GameManager::OnClickCloseRaiseGo() {
  raiseCashAmt = 0;
  if (raiseScrollbar) {
    // With a notification the listener would put the opening amount back into raiseCashAmt.
    raiseScrollbar->SetValueWithoutNotify(0);
    if (auto* fill = raiseScrollbar->gameObject()->GetComponent<eng::Image>())
      fill->setFillAmount(0);
  }
  if (raiseBtText) raiseBtText->text = "Raise";
  Show(raiseObjGo, false);
}

void GameManager::OnClickRaiseAmt(double _betCash) {
  PlayerData* me = Seat(0);
  if (!me || raiseCnt >= kMaxRaises) return;
  // A raise of the whole stack or more goes out as ALL, which SendBetting does not count towards
  // the raise limit.
  if (_betCash >= me->cashAmt)
    SendBetting("ALL", me->cashAmt);
  else
    SendBetting("RAI", _betCash);
  raiseCashAmt = 0;
  Show(raiseObjGo, false);
}

// ---- Requests ----

bool GameManager::SendBetting(std::string _betStatus, double _betAmt) {
  if (isStageChange) return false;
  nlohmann::ordered_json p;
  p["roomNo"] = roomNo;
  p["gameNo"] = gameNo;
  p["sessionId"] = MySessionId();
  p["stage"] = stage;
  p["betStatus"] = _betStatus;
  p["betAmt"] = _betAmt;
  // A bet that did not go out is not placed: the turn stays his and nothing is counted.
  if (!Send(1009, p)) return false;
  // Ended here without waiting for a reply, so a further tap is treated as a booking and not as a
  // second bet.
  isMyTurn = false;
  if (_betStatus == "RAI") ++raiseCnt;
  // A bet placed by hand ends any booking.
  isReservation = false;
  preRsvStatus = "NON";
  Show(allInActiveGo, false);
  // The chips of the player's own bet fly at once, as whole chips.
  if (!(_betAmt >= 1)) return true;
  // 1250.75 flies as 1250. The cap comes before the cast, because converting a double beyond the
  // int range is undefined.
  const double whole =
      std::min(std::floor(_betAmt), static_cast<double>(std::numeric_limits<int32_t>::max()));
  if (auto* thrower = LinkInScene<TableBetChips>(engine(), betChips))
    thrower->Betting(static_cast<int>(whole), 0);
  return true;
}

// Names two sessions: the local player's and the one passed in. Unlike SendBetting it changes no
// local state and ignores whether the send worked.
void GameManager::SubBetting(int64_t _subBetSessionId, std::string _betStatus) {
  if (isStageChange) return;
  nlohmann::ordered_json p;
  p["roomNo"] = roomNo;
  p["gameNo"] = gameNo;
  p["sessionId"] = MySessionId();
  p["betSessionId"] = _subBetSessionId;
  p["stage"] = stage;
  p["betStatus"] = _betStatus;
  p["betAmt"] = 0;
  Send(1013, p);
}

// ---- Bar layout ----

void GameManager::CheckBettingBt(bool _allInActive) {
  if (_allInActive) {
    Enable(callBtGo, false);
    Enable(raiseBtGo, true);
  } else {
    BetButtonUpdate(true);
  }
  Show(raiseObjGo, false);
  if (allInBtGo) allInBtGo->gameObject()->SetActive(_allInActive);
  Show(allInActiveGo, isReservation && (preRsvStatus == "ANYCAL" || preRsvStatus == "ALL"));
  Enable(callBtGo, !_allInActive);
  if (raiseBtGo) raiseBtGo->gameObject()->SetActive(!_allInActive);
  if (foldBtGo) foldBtGo->gameObject()->SetActive(true);
  // Must follow the switch of the all-in button above, because it returns at once when that button
  // is not active.
  CheckAllInState();
  if (auto* result = FindInActiveScene<GameResult>(engine())) result->ActivePotTxtGo();
}

void GameManager::CheckAllInState() {
  if (!allInBtGo || !allInBtGo->gameObject()->activeSelf()) return;
  const PlayerData* me = Seat(0);
  const bool hasCash = me && me->cashAmt != 0;
  Enable(allInBtGo, hasCash);
  Enable(foldBtGo, hasCash);
  Enable(callBtGo, false);
}

void GameManager::BetButtonUpdate(bool _isMyTurn) {
  if (!IsMySeated()) return;
  const PlayerData* me = Seat(0);
  if (me->playerType != "PLY" || me->playerBetStatus == "FOL" || me->playerBetStatus == "ALL")
    return;
  const double callDiff = CallDiff();
  // The price is shown only if the stack exceeds it. With 300 to call and 250 in cash the label is
  // a plain "Call", as that tap sends the whole stack.
  const std::string callText = me->cashAmt > callDiff ? "Call $" + Short(callDiff) : "Call";
  if (_isMyTurn) {
    if (callDiff > 0)
      SetCallLabel(callBtGo, kCallFontSize, callText);
    else
      SetCallLabel(callBtGo, kCheckFontSize, "Check");
    if (raiseBtText) raiseBtText->text = "Raise";
    Enable(raiseBtGo, raiseCnt < kMaxRaises && isRaiseOrCall());
    return;
  }
  // Out of turn: the player's own bet is the one to be called, or a call he could book.
  if (preBetSessionId == static_cast<double>(me->sessionId))
    Enable(callBtGo, false);
  else if (me->cashAmt > callDiff)
    Enable(callBtGo, true);
  if (eng::Text* label = CallLabel(callBtGo)) label->fontSize = kCallFontSize;
  if (callDiff > 0)
    SetCallLabel(callBtGo, kCallFontSize, callText);
  else if (callDiff == 0)
    SetCallLabel(callBtGo, kCheckFontSize, "Check");
  if (raiseBtText) raiseBtText->text = "Any Call";
  Enable(raiseBtGo, true);
}

// Looks for another player, neither folded nor all in, whose cash plus total bet is above the call
// plus one stake. With 200 to call and a stake of 100, a seat with 150 cash and 100 bet gives 250
// against 300 and does not count.
bool GameManager::isRaiseOrCall() {
  const double need = CallDiff() + stake;
  const int64_t me = MySessionId();
  for (const auto& seat : chairPlayers) {
    if (!seat || seat->sessionId == me || seat->playerType != "PLY") continue;
    if (seat->playerBetStatus == "FOL" || seat->playerBetStatus == "ALL") continue;
    if (seat->cashAmt + seat->playerTotalBetAmt > need) return true;
  }
  return false;
}

void GameManager::DeActiveBetStatusTxt() {
  for (int i = 0; i < size; ++i) {
    PlayerData* seat = Seat(i);
    if (seat && seat->playerBetStatusGo && seat->playerBetStatusGo->activeSelf())
      seat->playerBetStatusGo->SetActive(false);
  }
}

void GameManager::BettingSound(std::string _betStatus) {
  SoundManager* sound = SoundManager::Instance();
  sound->StopClip("FX");
  // The status is part of the clip name, so each status passed in needs its own clip under InGame.
  sound->StartClip("InGame/" + _betStatus, false);
  if (_betStatus == "FOL") sound->StartClip("InGame/card_turn", false);
}

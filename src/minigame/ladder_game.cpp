// Opening and leaving the ladder game, the chip and side choice and the bets.
#include "minigame/ladder_game.h"

#include <nlohmann/json.hpp>

#include "app/common_function.h"
#include "app/confirm_box.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/tween_values.h"
#include "lobby/lobby_manager.h"
#include "minigame/ladder_handlers.h"
#include "net/network_manager.h"

namespace {

constexpr eng::Color kGreen{0, 1, 0, 1};

std::string S02(const std::string& id) {
  return LanguageManager::Instance()->LocalLanguage("S02", id);
}

}  // namespace

// Empty entries are skipped and the first clip with the name wins, so a later duplicate is never
// returned.
eng::AnimationClipPtr AnimState::Clip(const std::string& name) const {
  for (const auto& c : clips)
    if (c && c->name == name) return c;
  return nullptr;
}

void LadderGame::OnEnable() {
  common = CommonFunction::Instance();
  // A lobby manager that is already set is kept; the search by name is only the fallback.
  if (!lobbyManager)
    if (eng::GameObject* o = engine().Find("LobbyManager"))
      lobbyManager = o->GetComponent<LobbyManager>();
  RegisterLadderHandlers(NetworkManager::Instance()->handlers);
}

void LadderGame::Start() {
  ButtonTextChange();
}

std::string LadderGame::Short(double amount) const {
  // Gives an empty text until OnEnable has set common, so labels filled earlier would stay blank.
  return common ? common->NumberonPoint(amount) : "";
}

void LadderGame::SetInteractable(eng::Button* b, bool on) {
  if (b) b->interactable = on;
}

void LadderGame::SetCountTexts(const std::string& text) {
  if (leftCountText) leftCountText->text = text;
  if (rightCountText) rightCountText->text = text;
}

void LadderGame::SetSideTexts(const std::string& text) {
  for (eng::Text* t : {allBetCount_L.get(), allBetCash_L.get(), myBetCash_L.get(),
                       allBetCount_R.get(), allBetCash_R.get(), myBetCash_R.get()})
    if (t) t->text = text;
}

void LadderGame::SetSideButtons(bool interactable) {
  SetInteractable(leftBt.get(), interactable);
  SetInteractable(rightBt.get(), interactable);
}

void LadderGame::OnClickMGBt() {
  if (rankingTitle) rankingTitle->text = S02("02");
  if (historyTitle) historyTitle->text = S02("05");
  UserData* user = UserData::Instance();
  // A balance of exactly 1000 is refused too, although it would cover the smallest chip.
  if (user->cashAmt <= 1000) {
    ScrollMessage* toast = ScrollMessage::Instance();
    toast->StartCoroutine(toast->ScrollMsg("S02", "43", {}));
    return;
  }
  NetworkManager* nm = NetworkManager::Instance();
  if (nm->isMGStart) {
    // A second press while the game is open only leaves mini-game mode.
    nm->isMGStart = false;
    return;
  }
  LoadingScene::Instance()->Loading(true);
  // Mini-game mode has to be on before the join is answered, because the round clock started by
  // that answer runs only while it is set.
  nm->isMGStart = true;
  // Leaving in the middle of a warning cycle can leave the bar yellow or red, so it is brought
  // back to green.
  if (timeClockBar) eng::tween::ColorTo(timeClockBar.get(), kGreen, 0.3f);
  // The previous connection coroutine is stopped before its handle is overwritten; afterwards it
  // could no longer be reached through networkStartCor.
  nm->StopCoroutine(nm->networkStartCor);
  nm->networkStartCor = nm->StartCoroutine(nm->networkStart(user->ladderAddr, user->ladderPort));
}

void LadderGame::OnClickMGExit() {
  ExitMGChannel();
}

void LadderGame::ExitMGChannel() {
  UserData* user = UserData::Instance();
  if (user->musicYN == "Y") {
    if (lobbyManager) {
      lobbyManager->MiniGameExitBt();
    } else {
      SoundManager* sound = SoundManager::Instance();
      if (sound->audioSource[0] && sound->audioSource[0]->isPlaying()) sound->StopClip("M");
      sound->StartClip("Lobby/bg_Lobby", true, 1);
    }
  }
  NetworkManager* nm = NetworkManager::Instance();
  // With a socket, leaving takes two steps: the request goes out here, and ExitMGChannelRecive
  // clears the round and hides the panel once the server agrees.
  if (nm->ws) {
    nlohmann::ordered_json p;
    p["sessionId"] = user->sessionId;
    nm->dataSerialize(1003, p);
    return;
  }
  // The connection is gone: leave at once.
  LeaveAtOnce();
}

void LadderGame::LeaveAtOnce() {
  NetworkManager* nm = NetworkManager::Instance();
  // Mode off must come before MGReset, which clears the round number, the status and the lists
  // only when the game is no longer open. It also ends the round clock's loop.
  nm->isMGStart = false;
  MGReset();
  nm->CloseSocket();
  if (mgMainGo) mgMainGo->SetActive(false);
}

void LadderGame::EnterMGChannel() {
  const UserData* user = UserData::Instance();
  nlohmann::ordered_json p;
  p["sessionId"] = user->sessionId;
  p["userNic"] = user->userNic;
  p["cashAmt"] = user->cashAmt;
  p["pltCode"] = user->pltCode;
  p["version"] = user->appVersion;
  p["gameCode"] = user->gameCode;
  p["authCode"] = user->authCode;
  NetworkManager::Instance()->dataSerialize(1001, p);
}

// Times, totals and the player's own bet are cleared on each call. While mini-game mode is on, the
// round number, status, recent results and ranking survive, so a reset between rounds does not
// empty the panel's lists.
void LadderGame::MGReset() {
  mgStartGt = mgEndGt = mgCurGt = 0;
  mgLBetCnt = mgRBetCnt = 0;
  mgLBetAmt = mgRBetAmt = 0;
  myCashAmt = myWinAmt = myBetTotalAmt = 0;
  isWin = false;
  myBetGroup.clear();
  if (!NetworkManager::Instance()->isMGStart) {
    mgCurGameNo = 0;
    mgGameStatus.clear();
    mgGameNo.clear();
    mgWinGroup.clear();
    mgRanking.clear();
    mgUserNic.clear();
    mgUserAmt.clear();
    mgUserImgLink.clear();
  }
  if (lobbyManager) lobbyManager->FrontUserInfoSet();
}

void LadderGame::OnClickBetting(int32_t idx) {
  // For the short pause after a bet no new chip is taken, since Betting sets _betAmt to 0 when it
  // resumes and would wipe the choice.
  if (_isBetDeley) return;
  if (idx < 0 || idx >= static_cast<int32_t>(kChipValues.size())) return;
  const auto i = static_cast<size_t>(idx);
  // The index picks the value, the button and the marker position alike: index 2 selects 10000 and
  // moves the marker to btsPos[2].
  _betAmt = kChipValues[i];
  SetCountTexts(Short(_betAmt));
  if (betChipGo && btsPos[i]) betChipGo->rect().localPosition = btsPos[i]->rect().localPosition;
  ButtonActiveCheck(UserData::Instance()->cashAmt);
  // Once a side is locked the buttons stay as they are, otherwise choosing another chip would
  // enable the opposite side again.
  if (!_isGroupSelect) {
    SetSideButtons(true);
    if (leftCountText) leftCountText->gameObject()->SetActive(true);
    if (rightCountText) rightCountText->gameObject()->SetActive(true);
  }
}

// The first press inside the betting window locks the side: the other button and the close button
// go off and only the chosen side's count stays visible. Later presses bet on the stored _group
// whatever side they pass. A press with no chip chosen can lock the side but sends no bet.
void LadderGame::OnClickGroupSelect(std::string side) {
  if (_betAmt > UserData::Instance()->cashAmt) return;
  if (!_isGroupSelect && _isBettingTimes) {
    _group = side;
    const bool left = side == "L";
    SetInteractable(left ? rightBt.get() : leftBt.get(), false);
    if (leftCountText) leftCountText->gameObject()->SetActive(left);
    if (rightCountText) rightCountText->gameObject()->SetActive(!left);
    _isGroupSelect = true;
    SetInteractable(closeBt.get(), false);
  }
  // Only a side locked in this round takes bets, never the last round's.
  if (_isGroupSelect && _betAmt > 0 && !_isBetDeley) StartCoroutine(Betting(_group, _betAmt));
}

// The side is passed by value because a coroutine outlives the call that started it. The bet is
// sent at once, then chips and sides are blocked for 0.1 seconds and the chip is dropped, so each
// further bet needs a new chip choice.
eng::Task LadderGame::Betting(std::string side, double amount) {
  _isBetDeley = true;
  BettingMG(side, amount);
  co_await eng::WaitForSeconds(0.1);
  ButtonActiveCheck(UserData::Instance()->cashAmt);
  _betAmt = 0;
  SetCountTexts("");
  _isBetDeley = false;
}

// The balance is not reduced here; BettingMGRecive takes the new one from the server's answer. The
// round number sent lets the bet be matched to its round.
void LadderGame::BettingMG(const std::string& side, double amount) {
  nlohmann::ordered_json p;
  p["sessionId"] = UserData::Instance()->sessionId;
  p["gameNo"] = mgCurGameNo;
  p["betGroup"] = side;
  p["betAmt"] = amount;
  NetworkManager::Instance()->dataSerialize(1002, p);
}

// Enables each chip the balance covers: 12000 leaves 1000, 5000 and 10000 on. Pass a double or a
// bool, as an int would be ambiguous between the two overloads.
void LadderGame::ButtonActiveCheck(double cash) {
  for (size_t i = 0; i < betButtons.size(); ++i)
    SetInteractable(betButtons[i].get(), cash >= kChipValues[i]);
}

void LadderGame::ButtonActiveCheck(bool able) {
  for (auto& b : betButtons) SetInteractable(b.get(), able);
}

// The argument true widens the label search to inactive children, and a button without a label is
// skipped.
void LadderGame::ButtonTextChange() {
  for (size_t i = 0; i < betButtons.size(); ++i)
    if (betButtons[i])
      if (auto* label = betButtons[i]->gameObject()->GetComponentInChildren<eng::Text>(true))
        label->text = Short(kChipValues[i]);
}

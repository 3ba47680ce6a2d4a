/*
 * Plays the room pot's opening and payout, and keeps the choco balance and reward widgets of the
 * table up to date. The sequences are coroutines that sleep between steps, so they test the game
 * manager again before using it after a wait. Both balance requests end in a Take method, which
 * stores the amount in UserData and redraws the button from there. After a hand RPCoinAnime asks
 * for the new balance while the reward chip flies to that same button.
 */
#include "table/room_pot_choco.h"

#include <algorithm>
#include <memory>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/scene_find.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/tween_values.h"
#include "net/api_post.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"
#include "table/chip_betting.h"
#include "table/game_manager.h"
#include "table/room_pot_links.h"
#include "table/tiles.h"

namespace {

std::string Lang(const std::string& sheet, const std::string& element) {
  return LanguageManager::Instance()->LocalLanguage(sheet, element);
}

// The answer's balance when it is a number.
const nlohmann::json* Balance(const nlohmann::json& data) {
  // A missing or non-numeric field gives null, which callers take as no news, so the known balance
  // is not overwritten with zero.
  const nlohmann::json* amount = jsonread::Find(data, "chocoAmt");
  return amount && amount->is_number() ? amount : nullptr;
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& value) {
  if (t) t->text = value;
}

}  // namespace

std::string RoomPotChoco::ChocoButtonText(double chocoAmt) {
  return CommonFunction::Instance()->NumberonPoint(chocoAmt, chocoAmt <= kFullFormLimit);
}

std::string RoomPotChoco::RPMissionConverter(const std::string& _type, const std::string& _gubun,
                                             int _value) {
  // Runs before the type is looked at, so asking for any caption also switches the win picture on.
  if (GameManager* gm = gameManager.get(); gm && gm->rpMissionWin) {
    const size_t entry = UserData::Instance()->languageType == "eng" ? 0 : 1;
    if (entry < gm->rpMissionWinSprites.size())
      gm->rpMissionWin->sprite = gm->rpMissionWinSprites[entry];
    gm->rpMissionWin->gameObject()->SetActive(true);
  }
  if (_type == "W") return Lang("S03", "07");
  std::string kind;
  if (_gubun == "F")
    kind = Lang("S03", "04");
  else if (_gubun == "B")
    kind = Lang("S03", "05");
  else if (_gubun == "S")
    kind = Lang("S03", "06");
  // An unknown code leaves the kind empty: a value of 21 then gives ",Total 21".
  return kind + ",Total " + std::to_string(_value);
}

// The animation and sound start at once and the caption follows 3.5 s later. gm must not be used
// past the wait, as the table may be destroyed by then; the reference is read afresh instead.
eng::Task RoomPotChoco::StartRoomPotAnimation() {
  GameManager* gm = gameManager.get();
  if (!gm) co_return;
  if (gm->roomPotAnimator) gm->roomPotAnimator->SetTrigger("StartRoomPot");
  SoundManager::Instance()->StartClip("InGame/roompot_start", false);
  co_await eng::WaitForSeconds(kMissionShowDelay);
  if (gameManager && gameManager->rpMissionGo) gameManager->rpMissionGo->SetActive(true);
}

eng::Task RoomPotChoco::StartRoomPotWinAnimation(std::vector<int> winnerIdx,
                                                 std::vector<double> winnerPotAmt) {
  if (!gameManager) co_return;
  if (gameManager->roomPotAnimator) gameManager->roomPotAnimator->SetTrigger("EndRoomPot");
  SoundManager::Instance()->StartClip("InGame/roompot_end", false);
  co_await eng::WaitForSeconds(1);
  if (!gameManager) co_return;
  if (gameManager->rpMissionGo) gameManager->rpMissionGo->SetActive(false);
  co_await eng::WaitForSeconds(1.5);
  if (!gameManager) co_return;

  // Seats and amounts are paired by index, so the shorter list sets the count: 3 seats with 2
  // amounts show 2 winners.
  const size_t winners = std::min(winnerIdx.size(), winnerPotAmt.size());
  double sum = 0;
  for (size_t i = 0; i < winners; ++i) sum += winnerPotAmt[i];
  CommonFunction* common = CommonFunction::Instance();
  eng::GameObject* winText =
      gameManager->roomPotAnimator
          ? gameManager->roomPotAnimator->gameObject()->Find("RoomPotWinText")
          : nullptr;
  eng::Ref<eng::GameObject> result(winText ? winText->Find("RoomPotResult") : nullptr);
  if (result) {
    result->SetActive(true);
    // Awaiting the roll makes the 3 s below count from its end, so a long amount is not cut short.
    if (auto* big = result->GetComponent<RoomPotResultText>())
      co_await big->SetText(common->NumberonPoint(sum, false));
  }
  co_await eng::WaitForSeconds(3);
  if (!gameManager) co_return;

  if (gameManager->roomPotAnimator) gameManager->roomPotAnimator->SetTrigger("GoOrigin");
  if (result) result->SetActive(false);
  if (winText) winText->rect().localScale = {0, 0, 1};
  auto* chipsOfSeats = LinkInScene<SeatResultChips>(engine(), resultChips);
  for (size_t i = 0; i < winners; ++i) {
    PlayerData* seat = gameManager->Seat(winnerIdx[i]);
    if (!seat) continue;  // no such seat
    if (chipsOfSeats)
      chipsOfSeats->ShowResultChip(winnerIdx[i],
                                   "+" + common->NumberonPoint(winnerPotAmt[i], false));
    // Not awaited, so the winners' chips fly side by side. A stream lasts about 1.45 s, 0.95 s of
    // launches plus a 0.5 s flight, which fits in the wait below. Session id 0 means no player, so
    // no chips.
    if (seat->sessionId != 0) StartCoroutine(StartRoomPotWinAnimationChipShot(winnerIdx[i]));
  }
  co_await eng::WaitForSeconds(3.5);
  if (auto* again = LinkInScene<SeatResultChips>(engine(), resultChips)) again->HideResultChips();
}

eng::Task RoomPotChoco::StartRoomPotWinAnimationChipShot(int _idx) {
  // Twenty chips with no wait before the first make 19 gaps. Table and seat are fetched anew for
  // each chip, so the stream ends quietly once either is gone.
  for (int i = 0; i < kShotChips; ++i) {
    if (i > 0) co_await eng::WaitForSeconds(kShotInterval);
    GameManager* gm = gameManager.get();
    PlayerData* seat = gm ? gm->Seat(_idx) : nullptr;
    if (!seat || !gm->roomPotAnimator || gm->chipPrefab.empty()) co_return;
    eng::GameObject* chip = engine().Instantiate(gm->chipPrefab, gm->roomPotAnimator->gameObject());
    if (!chip) co_return;
    if (eng::GameObject* value = chip->GetChild(0)) value->SetActive(false);
    ChipBetting::ShootToSeat(*chip, *seat, i == 0, kShotScale, kShotFlight);
  }
}

void RoomPotChoco::OnClickRpCoin() {
  StartCoroutine(CoinMissionCor());
}

eng::Task RoomPotChoco::CoinMissionCor() {
  if (!gameManager) co_return;
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("stake", gameManager->stake);
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/game/chocoMission", std::move(form), false, outcome);
  if (outcome->answered()) TakeChocoMission(outcome->reply);
}

void RoomPotChoco::ShowChocoBalance() {
  if (gameManager) SetText(gameManager->rpBtText, ChocoButtonText(UserData::Instance()->chocoAmt));
}

void RoomPotChoco::TakeChocoMission(const ApiReply& reply) {
  GameManager* gm = gameManager.get();
  const nlohmann::json& data = reply.data();
  if (!gm || !data.is_object()) return;
  UserData* user = UserData::Instance();
  if (const nlohmann::json* amount = Balance(data)) {
    user->chocoAmt = amount->get<double>();
    ShowChocoBalance();
    SetText(gm->myRpCoinText, CommonFunction::Instance()->NumberonPoint(user->chocoAmt, true));
  }
  const nlohmann::json* list = jsonread::Find(data, "list");
  const bool hasList = list && list->is_array();
  // An empty list leaves the earlier rows in place and still opens the panel below, whereas an
  // answer with no list closes it.
  if (hasList && !list->empty()) {
    gm->coin_rankList.clear();
    gm->coin_chocoAmt.clear();
    for (size_t k = 0; k < list->size(); ++k) {
      // Rows beyond the table's labels cannot be shown.
      if (k >= gm->rpRankText.size()) break;
      const nlohmann::json& entry = (*list)[k];
      eng::Text* label = gm->rpRankText[k].get();
      const std::string rank = jsonread::String(entry, "rank");
      // Row k counts only if its rank equals the name of label k, so the server's order must match
      // the panel's rows. The object's name is compared because the label's text is replaced by
      // the converted rank. A mismatch is skipped and its row keeps what it showed.
      if (!label || rank.empty() || rank != label->gameObject()->name()) continue;
      const int64_t amount = jsonread::Int64(entry, "chocoAmt");
      // Both lists grow together and stay parallel, but after a skipped row their index no longer
      // equals the row number.
      gm->coin_rankList.push_back(rank);
      gm->coin_chocoAmt.push_back(amount);
      label->text = ConvertShotRank(rank);
      if (k < gm->rpCoinText.size())
        SetText(gm->rpCoinText[k], CommonFunction::Instance()->NumberonPoint(double(amount), true));
    }
  }
  if (gm->rpPanel) gm->rpPanel->SetActive(hasList);
  SetText(gm->rpBottomText, Lang("S03", "17"));
}

eng::Task RoomPotChoco::GetChocoAmt() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/choco/userChoco", SessionAuthForm(*UserData::Instance()), false, outcome);
  if (outcome->answered()) TakeUserChoco(outcome->reply);
}

void RoomPotChoco::TakeUserChoco(const ApiReply& reply) {
  const nlohmann::json& data = reply.data();
  const nlohmann::json* amount = data.is_object() ? Balance(data) : nullptr;
  if (!amount) return;
  UserData::Instance()->chocoAmt = amount->get<double>();
  ShowChocoBalance();
}

eng::Task RoomPotChoco::RPCoinAnime() {
  if (!gameManager || !gameManager->IsMySeated()) co_return;
  // Seat 0 is the local player's. The amount is read before the delay, so later changes to the
  // seat do not affect the flight.
  PlayerData* me = gameManager->Seat(0);
  const double reward = me ? me->rewardChochoAmt : 0;
  // Not awaited: a slow reply must not hold up the show, and the button changes whenever the
  // answer comes.
  if (reward > 0) StartCoroutine(GetChocoAmt());
  co_await eng::WaitForSeconds(kRewardDelay);
  if (reward > 0) FlyReward(reward);
  // Covers the 2 s flight, and is kept without a reward too, so that a seated player's run has the
  // same length either way.
  co_await eng::WaitForSeconds(kRewardFlight);
}

// Puts the hidden chip on the local seat and lets a tween carry it to the choco button. The
// callbacks run after this method has returned, so they hold Refs and copies and test the Refs
// before use.
void RoomPotChoco::FlyReward(double reward) {
  GameManager* gm = gameManager.get();
  PlayerData* me = gm ? gm->Seat(0) : nullptr;
  eng::GameObject* chip = gm ? gm->myChocoChipGo.get() : nullptr;
  eng::GameObject* anchor = me ? me->gameObject()->GetChild(0) : nullptr;
  if (!chip || !anchor || !gm->rpBt) return;
  const eng::Vec3 home = anchor->worldPosition();
  chip->setWorldPosition(home);
  eng::Ref<eng::GameObject> chipRef(chip);
  eng::Ref<GameManager> gmRef(gm);
  auto particle = [chipRef]() -> eng::ParticleSystem* {
    eng::GameObject* fx = chipRef ? chipRef->GetChild(0) : nullptr;
    return fx ? fx->GetComponent<eng::ParticleSystem>() : nullptr;
  };
  eng::tween::JumpTo(chip, gm->rpBt->gameObject()->worldPosition(), kRewardJumpPower, 1,
                     kRewardFlight)
      .OnStart([gmRef, chipRef, particle, reward] {
        if (!gmRef || !chipRef) return;
        SetText(gmRef->myRewardChocoAmtTxt,
                "+" + CommonFunction::Instance()->NumberonPoint(reward, false));
        if (gmRef->myRewardChocoAmtGo) gmRef->myRewardChocoAmtGo->SetActive(true);
        chipRef->SetActive(true);
        if (auto* fx = particle()) fx->Play();
        SoundManager::Instance()->StartClip("Lobby/fx_reward", false);
      })
      .OnComplete([gmRef, chipRef, particle, home] {
        if (!chipRef) return;
        chipRef->SetActive(false);
        chipRef->setWorldPosition(home);
        if (auto* fx = particle()) fx->Stop();
        if (gmRef && gmRef->myRewardChocoAmtGo) gmRef->myRewardChocoAmtGo->SetActive(false);
      });
}

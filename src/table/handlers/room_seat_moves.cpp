// Events 1043 (a player sits down or moves to another seat) and 1042 (a player stands up; for
// the local player the table turns to spectator order).
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common_function.h"
#include "app/user_data.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/room_events.h"
#include "table/handlers/room_seats.h"
#include "table/handlers/seat_common.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"

namespace {

using tablehandler::ParseParameter;
using tablehandler::Table;
using tablehandler::WaitForTableNextFrame;

bool GameStartOver() {
  return !NetworkManager::Instance()->_isGameStart;
}
bool NotExiting() {
  return !NetworkManager::Instance()->isExitUser;
}
bool StageChangeOver() {
  GameManager* gm = Table();
  return !gm || !gm->isStageChange;
}

int SeatIndexOf(const GameManager& gm, int64_t sessionId) {
  for (int i = 0; i < gm.size; ++i)
    if (PlayerData* seat = gm.Seat(i); seat && seat->sessionId == sessionId) return i;
  return -1;
}

// What the local player's stand-up keeps of another seated player.
struct KeptSeat {
  tablehandler::SeatEntry entry;
  eng::SpritePtr picture;
};

void ShowStoreButton(GameManager& gm) {
  if (gm.storeBt) gm.storeBt->gameObject()->SetActive(true);
}

void HideBetButtons(GameManager& gm) {
  if (gm.bettingBtGo) gm.bettingBtGo->SetActive(false);
}

// The local player leaves seat 0: the others are drawn at their server seats, without tile
// backs or bet bubbles.
eng::Task StandUpMe(eng::Ref<GameManager> gm) {
  CommonFunction* common = CommonFunction::Instance();
  common->StartCoroutine(common->GetUserCash());
  gm->InGameBtActive(false);
  HideBetButtons(*gm);
  tablehandler::HeldFlag<GameManager> standing(gm, &GameManager::isMyStand);
  co_await tablehandler::RunOn(gm.get(), gm->EndAllTimer());
  if (!gm) co_return;
  co_await tablehandler::RunOn(gm.get(), gm->StandUpChair());
  if (!gm) co_return;
  if (PlayerData* me = gm->Seat(0)) me->ResetPlayerData();
  gm->CheckChangeRoomBt(false);

  std::vector<KeptSeat> kept;
  for (int i = 0; i < gm->size; ++i) {
    PlayerData* seat = gm->Seat(i);
    if (!seat || seat->sessionId <= 0) continue;
    KeptSeat k;
    k.entry.playerIndex = seat->playerIndex;
    k.entry.playerType = seat->playerType;
    k.entry.sessionId = seat->sessionId;
    k.entry.userNic = seat->userNic;
    k.entry.cashAmt = seat->cashAmt;
    k.entry.vipLevel = seat->vipLevel;
    k.picture = seat->userImg ? seat->userImg->sprite : nullptr;
    kept.push_back(std::move(k));
  }
  for (int i = 0; i < gm->size; ++i)
    if (PlayerData* seat = gm->Seat(i)) seat->ResetPlayerData();
  HideBetButtons(*gm);

  for (const KeptSeat& k : kept) {
    PlayerData* seat = gm->Seat(k.entry.playerIndex);
    if (!seat) continue;  // a server seat beyond the table's seats
    seat->playerIndex = k.entry.playerIndex;
    seat->playerType = k.entry.playerType;
    seat->sessionId = k.entry.sessionId;
    seat->userNic = k.entry.userNic;
    seat->cashAmt = k.entry.cashAmt;
    seat->vipLevel = k.entry.vipLevel;
    seat->isUser = true;
    if (seat->userImg) seat->userImg->sprite = k.picture;
    seat->SettingChair();
    tablehandler::HideEmotButton(*seat);
  }
  for (int i = 0; i < gm->size; ++i) {
    tablehandler::StopSeatParticles(*gm, i);
    PlayerData* seat = gm->Seat(i);
    if (seat && seat->sessionId == 0 && seat->sitGo) seat->sitGo->SetActive(true);
  }
  gm->InGameBtActive(true);
  if (gm->standUpBt) gm->standUpBt->interactable = false;
  ShowStoreButton(*gm);
}

}  // namespace

eng::Task AnotherSitChair(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1043 || _parameter.empty()) co_return;
  co_await eng::WaitUntil(GameStartOver);
  co_await WaitForTableNextFrame();
  if (GameManager* gm = Table(); gm && gm->stage == "NON") co_await eng::WaitUntil(StageChangeOver);
  co_await eng::WaitUntil(NotExiting);
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const tablehandler::SeatEntry e = tablehandler::ReadSeatEntry(ParseParameter(_parameter));
  const int target = tablehandler::TargetSeat(*gm, e.playerIndex);
  // A seat the table does not have: the player stays where he is.
  if (!gm->Seat(target)) co_return;
  for (int i = 0; i < gm->size; ++i)
    if (PlayerData* seat = gm->Seat(i); seat && e.sessionId != 0 && seat->sessionId == e.sessionId)
      tablehandler::ClearSeat(*gm, i);
  tablehandler::FillSeat(*gm, target, e);
  gm->StartCoroutine(gm->ChairAnimationCor(target));
  gm->CheckChangeRoomBt(true);
  gm->InGameBtActive(true);
}

eng::Task AnotherStandUpChair(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1042 || _parameter.empty()) co_return;
  co_await WaitForTableNextFrame();
  co_await eng::WaitUntil(GameStartOver);
  NetworkManager* nm = NetworkManager::Instance();
  GameManager* table = tablehandler::TableFor(frame);
  if (!table) co_return;
  eng::Ref<GameManager> gm(table);
  const nlohmann::json p = ParseParameter(_parameter);
  const bool afterHand = jsonread::String(p, "autoByIn") == "Y";
  const int64_t sessionId = jsonread::Int64(p, "sessionId");

  tablehandler::HeldFlag<NetworkManager> exiting(nm, &NetworkManager::isExitUser);
  if (tablehandler::SeatOf(*gm, sessionId)) {
    // A stand-up after an automatic buy-in takes effect once the hand is over.
    auto handOver = [gm] { return !gm || gm->stage == "NON"; };
    if (afterHand) co_await eng::WaitUntil(handOver);
    // Looked up again after the wait: the player may have moved or left meanwhile, and the
    // seat may hold someone else by now.
    const int idx = gm ? SeatIndexOf(*gm, sessionId) : -1;
    if (idx >= 0) {
      if (sessionId != UserData::Instance()->sessionId)
        tablehandler::ClearSeat(*gm, idx);
      else
        co_await StandUpMe(gm);
    }
  }
  exiting.Release();
  co_await eng::NextFrame();
}

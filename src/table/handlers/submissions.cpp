/*
 * Marks the seats whose players have handed in their arrangement. Both handlers drop a wrong code
 * or an empty parameter, wait for the table, look it up by the frame noted on entry, and only then
 * touch seats. The reply to the local player also draws his result on seat 0, while the event for
 * another player sets just the flag.
 */
#include "table/handlers/submissions.h"

#include "app/user_data.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"
#include "table/table_trace.h"
#include "table/tiles.h"

namespace {

using tablehandler::Table;
using tablehandler::WaitForTable;

// A pair badge shows its value, highlighted for a 9.
void ShowPair(PlayerData& seat, eng::Image* badge, eng::Text* label, int value) {
  // Left 9 and right 4 give the front badge sprite 1 and the back badge sprite 0.
  if (badge) badge->sprite = seat.sumGOSprite[value == 9 ? 1 : 0];
  if (label) label->text = std::to_string(value);
}

}  // namespace

eng::Task SubMissionCardRecive(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code == -406 || _code == -405 || _code == -3) {
    co_await NetworkManager::Instance()->CloseSocketProgress();
    co_return;
  }
  if (_code != 0 || _parameter.empty()) co_return;
  co_await WaitForTable();
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  const std::string rank = jsonread::String(p, "rank");
  PlayerData* me = gm->Seat(0);
  const int64_t mine = UserData::Instance()->sessionId;
  // The seating may have changed during the wait, so the reply and seat 0 must both belong to the
  // local user.
  if (!me || jsonread::Int64(p, "sessionId") != mine || me->sessionId != mine) co_return;
  // Without a rank nothing is drawn and the submission flag stays as it was.
  if (rank.empty() || rank == "NON") co_return;
  if (rank == "HIC") {
    me->leftSum = jsonread::Int(p, "left");
    me->rightSum = jsonread::Int(p, "right");
    ShowPair(*me, me->frontSumGo.get(), me->frontSumTxt.get(), me->leftSum);
    ShowPair(*me, me->backSumGo.get(), me->backSumTxt.get(), me->rightSum);
  } else {
    if (me->rankTxt) me->rankTxt->sprite = ConvertRank(*gm, rank, 0, false);
    if (me->rankGo) me->rankGo->SetActive(true);
    if (me->sumGoBackground) me->sumGoBackground->SetActive(false);
  }
  me->isSubmission = true;
  tabletrace::Submitted(*me, rank);
}

eng::Task AnotherSubmissionCard(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  // The accepted code here is the event number 1036 itself, not 0 as in the reply above.
  if (_code != 1036 || _parameter.empty()) co_return;
  co_await WaitForTable();
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const int64_t who = jsonread::Int64(tablehandler::ParseParameter(_parameter), "sessionId");
  if (who <= 0) co_return;  // 0 names an empty seat
  // A session found at no seat changes nothing.
  for (int i = 0; i < gm->size; ++i)
    if (PlayerData* seat = gm->Seat(i); seat && seat->sessionId == who) seat->isSubmission = true;
}

void RegisterSubmissionHandlers(NetHandlers& handlers) {
  handlers.SubMissionCardRecive = SubMissionCardRecive;
  handlers.AnotherSubmissionCard = AnotherSubmissionCard;
}

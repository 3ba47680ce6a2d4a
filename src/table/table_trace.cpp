/*
 * Turns table state into single text lines under the trace's "table" tag. Small formatters write
 * amounts, seat names and tiles, and the public functions join them. Bet and Turn remember the
 * last key they wrote in function statics, so a repeated call for the same state writes nothing.
 */
#include "table/table_trace.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "app/trace.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/player_data.h"

namespace tabletrace {
namespace {

std::string Amount(double v) {
  std::ostringstream out;
  // Whole amounts go through long long because the stream's default six digits would turn 1234567
  // into 1.23457e+06. The bound keeps the cast in range.
  if (std::floor(v) == v && std::fabs(v) < 9e15)
    out << static_cast<long long>(v);
  else
    out << v;
  return out.str();
}

std::string Who(const PlayerData& seat) {
  return "seat " + std::to_string(seat.playerChairIdx) + " " + seat.userNic +
         (seat.IsMine() ? " (you)" : "");
}

std::string Tiles(const PlayerData& seat, int n) {
  std::string out;
  for (int i = 0; i < n && i < static_cast<int>(seat.cardData.size()); ++i) {
    const CardData* c = seat.cardData[static_cast<size_t>(i)].get();
    // A null tile is left out, and the separator depends on the text so far, so no double space
    // appears.
    if (!c) continue;
    if (!out.empty()) out += ' ';
    out += "[" + std::to_string(c->topValue) + "|" + std::to_string(c->bottomValue) + "]";
  }
  return out;
}

}  // namespace

void SeatTaken(const GameManager&, const PlayerData& seat) {
  // Seats passes on every seat object it finds and relies on this test to drop the unoccupied
  // ones.
  if (seat.sessionId <= 0) return;
  trace::Emit("table", Who(seat) + " " + Amount(seat.cashAmt));
}

void Seats(const GameManager& gm) {
  for (int i = 0; i < gm.size; ++i)
    if (const PlayerData* seat = gm.Seat(i)) SeatTaken(gm, *seat);
}

void Deal(const PlayerData& me, int tiles) {
  trace::Emit("table", "deal " + Tiles(me, tiles) + (tiles == 4 ? " rank " + me.rank : ""));
}

void Bet(const GameManager& gm, const PlayerData& seat) {
  // The local player's bet comes twice, as the reply to him and as the table's event.
  static std::map<int64_t, std::string> last;
  // One key per session, so another player's bet in between does not hide a repeat.
  std::string& key = last[seat.sessionId];
  // The running total is part of the key: a second raise in the same stage counts as new, while
  // the same bet told twice does not.
  const std::string now = gm.gameNo + "/" + gm.stage + "/" + seat.playerBetStatus + "/" +
                          Amount(seat.playerTotalBetAmt);
  if (key == now) return;
  key = now;
  trace::Emit("table", "bet " + Who(seat) + " " + seat.playerBetStatus + " " +
                           Amount(seat.playerBetAmt) + " cash " + Amount(seat.cashAmt));
}

void Turn(const GameManager& gm, const PlayerData& seat) {
  static std::string last;
  // The start time tells apart two turns of one player within the same stage.
  const std::string key = gm.gameNo + "/" + gm.stage + "/" + std::to_string(gm.curBetPlayer) + "/" +
                          std::to_string(gm.curBetStartTime);
  if (key == last) return;
  last = key;
  trace::Emit("table", "turn " + Who(seat));
}

void Submitted(const PlayerData& me, const std::string& rank) {
  std::string line = "submit " + Tiles(me, 4) + " rank " + rank;
  if (rank == "HIC")
    line += " pairs " + std::to_string(me.leftSum) + " " + std::to_string(me.rightSum);
  trace::Emit("table", line);
}

void Result(const GameManager& gm) {
  std::string winners;
  for (int i = 0; i < gm.size; ++i) {
    const PlayerData* seat = gm.Seat(i);
    if (!seat || seat->sessionId <= 0) continue;
    // A share of the room pot counts as a win, so a seat that got nothing else is still listed.
    const double won = seat->playerWinAmt + seat->playerGetRoomPotAmt;
    if (won <= 0) continue;
    if (!winners.empty()) winners += ", ";
    winners += seat->userNic + (seat->IsMine() ? " (you)" : "") + " +" + Amount(won);
  }
  std::string line = "result " + gm.gameNo + " winners " + (winners.empty() ? "none" : winners);
  if (gm.IsMySeated()) line += "; balance " + Amount(gm.Seat(0)->cashAmt);
  trace::Emit("table", line);
}

void Rebuild(const GameManager& gm) {
  std::string line = "rebuild " + gm.roomNo + " stage " + gm.stage;
  // THE shows three tiles, FOR and STE four; other stages add none to the line.
  const bool dealt = gm.stage == "THE" || gm.stage == "FOR" || gm.stage == "STE";
  if (dealt && gm.IsMySeated() && gm.Seat(0)->playerType == "PLY")
    line += " tiles " + Tiles(*gm.Seat(0), gm.stage == "THE" ? 3 : 4);
  trace::Emit("table", line);
}

}  // namespace tabletrace

/*
 * Turns the JSON of a bet reply or event into a flat record and tells whether it matches the
 * table's current hand. Callers check IsFor before applying it, and hasBet before using the
 * bettor's fields.
 */
#include "table/handlers/bet_report.h"

#include "net/api_reply.h"
#include "table/game_manager.h"

BetReport BetReport::Read(const nlohmann::json& p) {
  BetReport r;
  r.roomNo = jsonread::String(p, "roomNo");
  r.gameNo = jsonread::String(p, "gameNo");
  r.stage = jsonread::String(p, "stage");
  r.totalBetAmt = jsonread::Double(p, "totalBetAmt");
  r.betPlayer = jsonread::Int64(p, "betPlayer");
  r.betStartTime = jsonread::Int64(p, "betStartTime");
  r.betCurTime = jsonread::Int64(p, "betCurTime");
  const nlohmann::json* bet = jsonread::Find(p, "bet");
  r.hasBet = bet && bet->is_object();
  // Without a bet object the bettor's fields keep their defaults: session id 0, an empty status
  // and zero amounts.
  if (!r.hasBet) return r;
  r.sessionId = jsonread::Int64(*bet, "sessionId");
  r.betStatus = jsonread::String(*bet, "betStatus");
  r.betAmt = jsonread::Double(*bet, "betAmt");
  r.cashAmt = jsonread::Double(*bet, "cashAmt");
  // The key totalBetAmt occurs twice: at the top level it is the pot, inside "bet" it is the
  // bettor's own total.
  r.bettorTotalBetAmt = jsonread::Double(*bet, "totalBetAmt");
  r.stageBetAmt = jsonread::Double(*bet, "stageBetAmt");
  return r;
}

bool BetReport::IsFor(const GameManager& gm) const {
  return roomNo == gm.roomNo && gameNo == gm.gameNo && stage == gm.stage;
}

// The local table as a newcomer or a returning player is told it: the room entry's reply and
// the rebuild after a reconnection.
#include "standin/local_table.h"

namespace standin {

// Without withTurn, or when nobody has the turn, the player and the start time are sent as 0; the
// current time is always filled in.
TableJson LocalTable::GameJson(bool withTurn, int64_t now) const {
  double pot = 0;
  // Players who left during the hand are counted too, since their bets stay in it until the
  // result.
  for (const auto& s : seats_)
    if (s) pot += s->total;
  const Player* turn = turn_ >= 0 ? &*seats_[static_cast<size_t>(turn_)] : nullptr;
  TableJson game{{"gameNo", gameNo_},
                 {"roomPotGame", roomPotLive_ ? "Y" : "N"},
                 {"startRoomPotAmt", roomPotTarget_},
                 {"roomPotTotalAmt", roomPotTotal_},
                 {"totalBetAmt", pot},
                 {"betPlayer", withTurn && turn ? turn->sessionId : 0},
                 {"betStartTime", withTurn && turn ? turnStart_ : 0},
                 {"betCurTime", now}};
  if (roomPotLive_)
    game["mission"] =
        TableJson{{"type", missionType_}, {"gubun", missionGubun_}, {"value", missionValue_}};
  return game;
}

TableJson LocalTable::BetObject(const Player& p) const {
  return TableJson{{"betStatus", p.betStatus}, {"stageBetAmt", p.stageBet}};
}

TableJson LocalTable::PlayerEntry(const Player& p, bool withBet) const {
  int index = 0;
  for (size_t i = 0; i < seats_.size(); ++i)
    if (seats_[i] && seats_[i]->sessionId == p.sessionId) index = static_cast<int>(i);
  TableJson e{{"playerIndex", index}, {"playerType", p.playerType}, {"sessionId", p.sessionId},
              {"userNic", p.userNic}, {"userImg", p.userImg},       {"vipLevel", p.vipLevel},
              {"cashAmt", p.cash}};
  // Someone who sits at the table but is not in the hand gets no bet object, even while a hand is
  // running.
  if (withBet && p.inHand) e["bet"] = BetObject(p);
  return e;
}

// The room as the entry and the rebuild tell it, from its number to the running hand.
void LocalTable::RoomJson(TableJson& into, int64_t now) const {
  into["roomNo"] = config_.roomNo;
  into["size"] = config_.size;
  into["stake"] = config_.stake;
  into["secret"] = "";
  into["pwd"] = "";
  into["roomPot"] = "Y";
  into["stage"] = stage_;
  into["game"] = GameJson(stage_ != "NON" && stage_ != "END", now);
}

// Players who left are missing from the list, though their bets are still in the game's total, so
// the listed bets need not add up to it.
TableJson LocalTable::EntryReply(int64_t now) const {
  const bool running = stage_ != "NON" && stage_ != "END";
  TableJson players = TableJson::array();
  for (const auto& s : seats_)
    if (s && !s->gone) players.push_back(PlayerEntry(*s, running));
  TableJson reply = TableJson::object();
  RoomJson(reply, now);
  reply["player"] = std::move(players);
  return reply;
}

// Tells a returning player what the entry reply does, and adds each player's total bet, his own
// tiles and their rank, and the end of the arrangement countdown.
TableJson LocalTable::RebuildReply(const Player& me, int64_t now) const {
  const bool running = stage_ != "NON" && stage_ != "END";
  TableJson players = TableJson::array();
  for (const auto& s : seats_) {
    if (!s || s->gone) continue;
    // Asked for without the bet, because the rebuild writes its own bet object that also carries
    // the total.
    const TableJson e = PlayerEntry(*s, false);
    TableJson r{{"playerType", s->playerType}};
    if (s->inHand)
      r["bet"] = TableJson{
          {"betStatus", s->betStatus}, {"stageBetAmt", s->stageBet}, {"totalBetAmt", s->total}};
    r["sessionId"] = s->sessionId;
    r["betStatus"] = s->betStatus;
    for (const char* key : {"playerIndex", "userNic", "userImg", "vipLevel", "cashAmt"})
      r[key] = e[key];
    players.push_back(std::move(r));
  }
  const bool fourTiles = stage_ == "FOR" || stage_ == "STE";
  // Evaluated at every stage, but the result is used only in "FOR" and "STE".
  const HandValue v = Evaluate(me.tiles);
  TableJson card = TableJson::array();
  if (me.inHand && running) {
    // A ranked hand is sent in the evaluator's order; a "HIC" hand, or one at an earlier stage,
    // goes out as the player holds it.
    const Hand& shown = fourTiles && v.rank != "HIC" ? v.order : me.tiles;
    for (const Tile& t : shown) card.push_back(TableJson{{"top", t.top}, {"bottom", t.bottom}});
  }
  TableJson reply{{"player", std::move(players)}};
  RoomJson(reply, now);
  reply["card"] = std::move(card);
  reply["rank"] = me.inHand && fourTiles ? v.rank : std::string("NON");
  // The end is 0 outside "STE". Sent next to the current time it gives the time left: an end of
  // 65000 at 62000 leaves 3000 ms.
  reply["stageEndTime"] = stage_ == "STE" ? stageEndTime_ : 0;
  reply["stageEndCurTime"] = now;
  return reply;
}

}  // namespace standin

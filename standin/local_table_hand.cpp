// The local table's hand from its start to the end of the betting: antes, the two deals, the
// betting rounds with their turns, time-outs and computer players.
#include <algorithm>
#include <cmath>

#include "standin/computer_player.h"
#include "standin/frame_fields.h"
#include "standin/local_api.h"
#include "standin/local_table.h"

namespace standin {
namespace {

// A computer player acts 700 to 1999 after its turn starts: the minimum plus a random remainder of
// 0 to 1299.
constexpr int64_t kThinkMin = 700;
constexpr int64_t kThinkSpread = 1300;
constexpr int kNotYourTurn = -409;
constexpr int kBadBet = -1;

TableJson TileJson(const Tile& t) {
  return TableJson{{"top", t.top}, {"bottom", t.bottom}};
}

TableJson TilesJson(const Hand& h, size_t n = 4) {
  TableJson out = TableJson::array();
  for (size_t i = 0; i < n && i < h.size(); ++i) out.push_back(TileJson(h[i]));
  return out;
}

}  // namespace

int LocalTable::LiveCount() const {
  return static_cast<int>(
      std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s && s->live(); }));
}

int LocalTable::ActiveCount() const {
  return static_cast<int>(
      std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s && s->canAct(); }));
}

// The highest amount a live player has put in over the whole hand, ante included. What a player
// owes is this minus his own total, so when the highest bettor folds or leaves, the others owe
// only up to the next highest live total.
double LocalTable::MaxTotal() const {
  double m = 0;
  for (const auto& s : seats_)
    if (s && s->live()) m = std::max(m, s->total);
  return m;
}

// Needs two seated players who can pay the ante and someone to watch: a spectator, or a connected
// human in a seat, even one too short of chips to play.
bool LocalTable::CanStartHand() const {
  int able = 0;
  bool watched = !spectators_.empty();
  for (const auto& s : seats_) {
    if (!s || s->gone) continue;
    if (s->cash >= config_.stake) ++able;
    if (s->human && s->connected) watched = true;
  }
  return able >= 2 && watched;
}

// Until a hand can start, this puts itself back on the timer every 1000 and changes nothing else.
void LocalTable::StartHand(int64_t now) {
  if (!CanStartHand()) {
    nextAt_ = now + 1000;
    next_ = [this](int64_t t) { StartHand(t); };
    return;
  }
  // Counted only once the start is certain, so waiting uses up no game numbers. HumanBet compares
  // gameNo_ to refuse bets meant for an earlier hand.
  ++hands_;
  gameNo_ = config_.roomNo + "-" + std::to_string(hands_);
  host_.StageReached(config_.roomNo, "STS", hands_);
  stage_ = "STS";
  deck_ = Shuffled(random_);
  size_t nextTile = 0;
  for (auto& s : seats_) {
    if (!s || s->gone) continue;
    // A human's chips are read again from his account first, because the ante test below must go
    // by the current balance.
    if (s->human)
      if (auto account = host_.Bank().account(s->sessionId)) s->cash = account->cashAmt;
    s->inHand = s->cash >= config_.stake;
    s->playerType = s->inHand ? "PLY" : "WAT";
    s->betStatus = "NON";
    s->total = s->stageBet = s->lastBet = 0;
    s->submitted = false;
    if (!s->inHand) continue;
    Pay(*s, -config_.stake);
    s->total = config_.stake;
    // All four tiles are drawn here, from consecutive places in the deck so that no two players
    // share one. Deal draws nothing; it only announces and opens the betting.
    for (Tile& t : s->tiles) t = deck_[nextTile++];
  }
  // The deal starts after the dealer, who moves one playing seat on each hand.
  for (int i = 1; i <= config_.size; ++i) {
    // With 5 seats and the dealer at 3, the seats are tried in the order 4, 0, 1, 2, 3, so the old
    // dealer keeps the place only if nobody else plays.
    const int seat = (dealer_ + i + config_.size) % config_.size;
    if (seats_[static_cast<size_t>(seat)] && seats_[static_cast<size_t>(seat)]->live()) {
      dealer_ = seat;
      break;
    }
  }
  // A live room pot gets a new mission on each hand until it is won. The starting flag is copied
  // and then cleared, so the opening announcement and its extra wait happen on one hand only.
  if (roomPotLive_) ChooseMission();
  const bool roomPotShow = roomPotLive_ && roomPotStarting_;
  roomPotStarting_ = false;

  double pot = 0;
  TableJson players = TableJson::array();
  for (size_t i = 0; i < seats_.size(); ++i) {
    const auto& s = seats_[i];
    if (!s || s->gone) continue;
    pot += s->total;
    players.push_back(TableJson{{"playerIndex", static_cast<int>(i)},
                                {"playerType", s->playerType},
                                {"sessionId", s->sessionId},
                                {"userNic", s->userNic},
                                {"userImg", s->userImg},
                                {"cashAmt", s->cash},
                                {"vipLevel", s->vipLevel},
                                {"betAmt", s->total},
                                {"betStatus", s->betStatus}});
  }
  TableJson start{{"roomNo", config_.roomNo},
                  {"gameNo", gameNo_},
                  {"roomPot", "Y"},
                  {"startRoomPotAmt", roomPotTarget_},
                  {"roomPotTotalAmt", roomPotTotal_},
                  {"roomPotGame", roomPotLive_ ? "Y" : "N"},
                  {"roomPotProg", roomPotShow ? "G" : "N"},
                  {"stage", stage_},
                  {"totalBetAmt", pot}};
  if (roomPotLive_)
    start["mission"] =
        TableJson{{"type", missionType_}, {"gubun", missionGubun_}, {"value", missionValue_}};
  start["player"] = std::move(players);
  for (int64_t id : humans()) {
    // Each human gets his own copy, because only his own tiles may be added to it. Someone not in
    // the hand gets the frame without cards.
    TableJson mine = start;
    if (const Player* p = Find(id); p && p->inHand) mine["card"] = TilesJson(p->tiles);
    host_.Event(id, 1031, mine);
  }
  nextAt_ = now + times_.startShow + (roomPotShow ? times_.roomPotStart : 0);
  next_ = [this](int64_t t) { Deal(3, t); };
}

TableJson LocalTable::HandPlayers() const {
  TableJson players = TableJson::array();
  for (const auto& s : seats_)
    if (s && s->inHand && !s->gone)
      players.push_back(TableJson{{"sessionId", s->sessionId},
                                  {"cashAmt", s->cash},
                                  {"betStatus", s->betStatus},
                                  {"totalBetAmt", s->total}});
  return players;
}

// The pot counts every occupied seat, so chips of players who folded or left stay in it. With no
// turn running, the player and start time are 0. The current time is left at 0 for the caller to
// fill in.
TableJson LocalTable::TurnFrame(const std::string& stage) const {
  double pot = 0;
  for (const auto& s : seats_)
    if (s) pot += s->total;
  const Player* turn = turn_ >= 0 ? &*seats_[static_cast<size_t>(turn_)] : nullptr;
  TableJson f{{"roomNo", config_.roomNo},
              {"gameNo", gameNo_},
              {"stage", stage},
              {"totalBetAmt", pot},
              {"betPlayer", turn ? turn->sessionId : 0},
              {"betStartTime", turn ? turnStart_ : 0},
              {"betCurTime", 0}};
  return f;
}

void LocalTable::Deal(int tiles, int64_t now) {
  const std::string stage = tiles == 3 ? "THE" : "FOR";
  host_.StageReached(config_.roomNo, stage, hands_);
  stage_ = stage;
  int dealt = 0;
  for (const auto& s : seats_)
    if (s && s->live()) ++dealt;
  // With 3 live players the first deal is shown for 9 tile times and the second for 3, plus the
  // closing pause in both cases.
  const int64_t show = dealt * (tiles == 3 ? 3 : 1) * times_.tileDeal + times_.afterDeal;
  // The round must be opened before the frame is built, since TurnFrame reads the first player and
  // his start time from it. That start lies after the deal has been shown.
  StartRound(now + show);

  TableJson f = TurnFrame(stage);
  f["betCurTime"] = now;
  TableJson frame{{"roomNo", f["roomNo"]},
                  {"gameNo", f["gameNo"]},
                  {"stage", f["stage"]},
                  {"totalBetAmt", f["totalBetAmt"]}};
  if (tiles == 3) {
    frame["betPlayer"] = f["betPlayer"];
    frame["betStartTime"] = f["betStartTime"];
    frame["betCurTime"] = f["betCurTime"];
    frame["player"] = HandPlayers();
    return Broadcast(1032, frame);
  }
  frame["player"] = HandPlayers();
  frame["betPlayer"] = f["betPlayer"];
  frame["betStartTime"] = f["betStartTime"];
  frame["betCurTime"] = f["betCurTime"];
  for (int64_t id : humans()) {
    TableJson mine = frame;
    const Player* p = Find(id);
    if (p && p->live()) {
      const HandValue v = Evaluate(p->tiles);
      mine["rank"] = v.rank;
      mine["card"] = TilesJson(v.rank == "HIC" ? p->tiles : v.order);
    } else {
      mine["rank"] = "NON";
      mine["card"] = TableJson::array();
    }
    host_.Event(id, 1033, mine);
  }
}

// A betting round whose first turn begins at `firstTurn` (after the deal has been shown).
void LocalTable::StartRound(int64_t firstTurn) {
  // toAct_ marks the seats that still owe an action in this round. The round ends when no mark is
  // left.
  toAct_.assign(seats_.size(), false);
  roundOpened_ = false;
  for (size_t i = 0; i < seats_.size(); ++i) {
    auto& s = seats_[i];
    if (!s || !s->inHand) continue;
    s->stageBet = 0;
    // A fold or an all-in lasts for the whole hand; other statuses belong to one round and are
    // cleared.
    if (s->betStatus != "FOL" && s->betStatus != "ALL") s->betStatus = "NON";
    toAct_[i] = s->canAct();
  }
  turn_ = -1;
  // With one player or none able to bet, the round has nothing to decide.
  if (ActiveCount() < 2) {
    toAct_.assign(seats_.size(), false);
    nextAt_ = firstTurn + times_.roundPause;
    next_ = [this](int64_t t) { RoundOver(t); };
    return;
  }
  NextTurn(dealer_, firstTurn);
}

// Gives the turn to the first marked seat after `from`, and leaves turn_ at -1 if there is none.
// `start` may lie in the future, and both the deadline and the computer's acting time count from
// it.
void LocalTable::NextTurn(int from, int64_t start) {
  turn_ = -1;
  for (int i = 1; i <= config_.size; ++i) {
    const int seat = (from + i) % config_.size;
    if (toAct_[static_cast<size_t>(seat)]) {
      turn_ = seat;
      break;
    }
  }
  if (turn_ < 0) return;
  turnStart_ = start;
  turnDeadline_ = start + times_.turn + times_.turnGrace;
  computerActsAt_ = start + kThinkMin + static_cast<int64_t>(random_() % kThinkSpread);
}

// Both forms carry the same fields, listed in a different order. Call it after the turn has moved
// on, so that it names the next player, and set betCurTime on the result.
TableJson LocalTable::BetFrame(const Player& p, bool forReply) const {
  TableJson f = TurnFrame(stage_);
  TableJson bet = forReply ? TableJson{{"sessionId", p.sessionId}, {"betStatus", p.betStatus},
                                       {"betAmt", p.lastBet},      {"cashAmt", p.cash},
                                       {"totalBetAmt", p.total},   {"stageBetAmt", p.stageBet}}
                           : TableJson{{"sessionId", p.sessionId},  {"betStatus", p.betStatus},
                                       {"betAmt", p.lastBet},       {"totalBetAmt", p.total},
                                       {"stageBetAmt", p.stageBet}, {"cashAmt", p.cash}};
  if (!forReply) {
    f["bet"] = std::move(bet);
    return f;
  }
  return TableJson{{"roomNo", f["roomNo"]},
                   {"gameNo", f["gameNo"]},
                   {"stage", f["stage"]},
                   {"totalBetAmt", f["totalBetAmt"]},
                   {"bet", std::move(bet)},
                   {"betPlayer", f["betPlayer"]},
                   {"betStartTime", f["betStartTime"]},
                   {"betCurTime", f["betCurTime"]}};
}

// Carries out a bet for humans, computer players and time-outs alike, without checking that it is
// allowed. With a highest total of 50, a player at 20 calls for 30; if he has only 25 chips it
// becomes an all-in to 45, which raises nobody.
void LocalTable::Bet(int seat, std::string status, double amount, int64_t now, bool reply) {
  Player& p = *seats_[static_cast<size_t>(seat)];
  const double callDiff = MaxTotal() - p.total;
  if (status == "CAL" && callDiff <= 0) status = "CHE";
  if (status == "CAL") amount = callDiff;
  if (status == "ALL" || ((status == "CAL" || status == "RAI") && amount >= p.cash)) {
    status = "ALL";
    amount = p.cash;
  }
  if (status == "FOL" || status == "CHE") amount = 0;
  // Taken before the player's own total and status change; afterwards the maximum would already
  // include his raise and the test below could not detect it.
  const double before = MaxTotal();
  p.betStatus = status;
  p.lastBet = amount;
  Pay(p, -amount);
  p.total += amount;
  p.stageBet += amount;
  roundOpened_ = true;
  if (p.total > before)  // a raise: everyone else able to bet answers it
    for (size_t i = 0; i < seats_.size(); ++i)
      toAct_[i] = seats_[i] && seats_[i]->canAct() && static_cast<int>(i) != seat;
  toAct_[static_cast<size_t>(seat)] = false;

  const bool over =
      LiveCount() <= 1 || std::none_of(toAct_.begin(), toAct_.end(), [](bool b) { return b; });
  // The turn moves before the frames are built, because they announce who bets next.
  if (over)
    turn_ = -1;
  else
    NextTurn(seat, now + times_.betShow);

  TableJson event = BetFrame(p, false);
  event["betCurTime"] = now;
  if (reply) {
    TableJson r = BetFrame(p, true);
    r["betCurTime"] = now;
    host_.Reply(p.sessionId, 1009, 0, r);
  }
  Broadcast(1034, event);
  if (over) {
    nextAt_ = now + times_.roundPause;
    next_ = [this](int64_t t) { RoundOver(t); };
  }
}

// Folding in turn goes through Bet, so the turn passes on. Out of turn, only this seat's state
// changes and the running turn keeps its clock, unless the fold leaves at most one live player.
void LocalTable::ForceFold(int seat, int64_t now) {
  if (seat == turn_) return Bet(seat, "FOL", 0, now, false);
  Player& p = *seats_[static_cast<size_t>(seat)];
  p.betStatus = "FOL";
  p.lastBet = 0;
  if (static_cast<size_t>(seat) < toAct_.size()) toAct_[static_cast<size_t>(seat)] = false;
  TableJson event = BetFrame(p, false);
  event["betCurTime"] = now;
  Broadcast(1034, event);
  // The last player left in the hand takes it without a showdown.
  if (LiveCount() <= 1 && stage_ != "END") {
    turn_ = -1;
    nextAt_ = now + times_.roundPause;
    next_ = [this](int64_t t) { Result(t); };
  }
}

void LocalTable::HumanBet(int64_t sessionId, const TableJson& p, int64_t now) {
  const int seat = turn_;
  const Player* me = seat >= 0 ? &*seats_[static_cast<size_t>(seat)] : nullptr;
  // The stage and game number must match the current ones, so a bet that arrives late cannot count
  // in the next round or hand.
  if (!me || me->sessionId != sessionId || fields::Str(p, "stage") != stage_ ||
      fields::Str(p, "gameNo") != gameNo_)
    return host_.Reply(sessionId, 1009, kNotYourTurn, TableJson::object());
  const std::string status = fields::Str(p, "betStatus");
  const double amount = std::floor(fields::Num(p, "betAmt").value_or(0));
  const double callDiff = MaxTotal() - me->total;
  // A call with nothing to match passes here and becomes a check in Bet, which also works out the
  // amounts for calls and all-ins itself.
  bool ok = status == "FOL" || status == "ALL" || status == "CAL";
  if (status == "CHE") ok = callDiff <= 0;
  // A raise states everything put in, the call included: with 30 to match, 30 is refused and 31
  // raises by 1.
  if (status == "RAI") ok = amount > callDiff && amount > 0;
  if (!ok) return host_.Reply(sessionId, 1009, kBadBet, TableJson::object());
  Bet(seat, status, amount, now, true);
}

void LocalTable::TimeOut(int seat, int64_t now) {
  const Player& p = *seats_[static_cast<size_t>(seat)];
  Bet(seat, MaxTotal() - p.total > 0 ? "FOL" : "CHE", 0, now, false);
}

void LocalTable::ComputerTurn(int seat, int64_t now) {
  Player& p = *seats_[static_cast<size_t>(seat)];
  // In the first round the fourth tile is already in the hand but not yet dealt, so the computer
  // player judges only the first three.
  std::vector<Tile> seen(p.tiles.begin(), p.tiles.begin() + (stage_ == "THE" ? 3 : 4));
  ComputerView v;
  v.callDiff = MaxTotal() - p.total;
  v.cash = p.cash;
  v.stake = config_.stake;
  v.opener = !roundOpened_;
  v.strength = HandStrength(seen);
  v.nerve = p.nerve;
  v.roll = static_cast<double>(random_() % 1000) / 1000.0;
  const ComputerBet b = DecideBet(v);
  Bet(seat, b.status, b.amount, now, false);
}

// Steps the hand from the first round to the second deal, then to the arrangement. A lone live
// player goes straight to the result.
void LocalTable::RoundOver(int64_t now) {
  turn_ = -1;
  if (LiveCount() <= 1) return Result(now);
  if (stage_ == "THE") return Deal(4, now);
  if (stage_ == "FOR") return PreEnd(now);
}

}  // namespace standin

// The end of a local table's hand: the arrangement countdown and the submissions, the
// showdown, the pots and the room pot, the payout, and the reset for the next hand.
#include <algorithm>

#include "standin/frame_fields.h"
#include "standin/local_api.h"
#include "standin/local_table.h"
#include "standin/table_pots.h"

namespace standin {
namespace {

constexpr int kBadArrangement = -1;
// Once every live player has submitted, at most this much of the countdown remains.
constexpr int64_t kAfterLastSubmission = 300;
// A computer player short of chips after a hand buys in again up to this many stakes.
constexpr double kBuyInStakes = 40;
// With a stake of 100, a computer player left with 399 is set to 4000, while one with 400 keeps
// what he has.
constexpr double kLowStakes = 4;

TableJson TilesJson(const Hand& h) {
  TableJson out = TableJson::array();
  for (const Tile& t : h) out.push_back(TableJson{{"top", t.top}, {"bottom", t.bottom}});
  return out;
}

}  // namespace

// Opens the countdown in which live players arrange their tiles into two pairs. Computer players
// submit the evaluator's arrangement at once; the grace time is added only if a live human still
// has to answer. Result ends the stage.
void LocalTable::PreEnd(int64_t now) {
  host_.StageReached(config_.roomNo, "STE", hands_);
  stage_ = "STE";
  stageEndTime_ = now;
  TableJson players = TableJson::array();
  for (const auto& s : seats_)
    if (s && s->inHand && !s->gone) players.push_back(TableJson{{"sessionId", s->sessionId}});
  Broadcast(1035, TableJson{{"roomNo", config_.roomNo},
                            {"gameNo", gameNo_},
                            {"stage", stage_},
                            {"stageEndTime", now},
                            {"stageEndCurTime", now},
                            {"player", std::move(players)}});
  bool waiting = false;
  for (auto& s : seats_) {
    if (!s || !s->live()) continue;
    if (s->human) {
      waiting = true;
      continue;
    }
    s->arranged = Evaluate(s->tiles).order;
    s->submitted = true;
    Broadcast(1036, TableJson{{"sessionId", s->sessionId}});
  }
  nextAt_ = now + times_.arrange + (waiting ? times_.arrangeGrace : 0);
  next_ = [this](int64_t t) { Result(t); };
}

// Accepts one arrangement per live player, and only during this stage. A refused one changes
// nothing, so he may try again until the countdown ends.
void LocalTable::Submit(int64_t sessionId, const TableJson& p, int64_t now) {
  Player* me = Find(sessionId);
  if (!me || !me->live() || stage_ != "STE" || me->submitted)
    return host_.Reply(sessionId, 1010, kBadArrangement, TableJson::object());
  const TableJson& card = fields::Arr(p, "card");
  Hand arranged{};
  bool ok = card.size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) {
    const auto top = fields::Int(card[i], "top");
    const auto bottom = fields::Int(card[i], "bottom");
    ok = top && bottom;
    // The smaller end is stored on top, so a tile sent as 5/2 or 2/5 is the same tile in the
    // comparison below.
    if (ok)
      arranged[i] = {static_cast<int>(std::min(*top, *bottom)),
                     static_cast<int>(std::max(*top, *bottom))};
  }
  // Only his own four tiles; anything else is arranged for him at the end of the countdown.
  if (!ok || !SameTiles(me->tiles, arranged))
    return host_.Reply(sessionId, 1010, kBadArrangement, TableJson::object());
  me->arranged = arranged;
  me->submitted = true;
  // Ranked as the player paired the tiles, first two and last two, and not by the evaluator's own
  // arrangement.
  const HandValue v = EvaluateArranged(arranged);
  host_.Reply(sessionId, 1010, 0,
              TableJson{{"sessionId", sessionId},
                        {"rank", v.rank},
                        {"left", PairValue(arranged[0], arranged[1])},
                        {"right", PairValue(arranged[2], arranged[3])}});
  Broadcast(1036, TableJson{{"sessionId", sessionId}}, sessionId);
  const bool all = std::none_of(seats_.begin(), seats_.end(),
                                [](const auto& s) { return s && s->live() && !s->submitted; });
  // Only ever shortens the wait: with 5000 left it drops to 300, with 200 left it stays.
  if (all && nextAt_ > now + kAfterLastSubmission) nextAt_ = now + kAfterLastSubmission;
}

// One time in four the mission is simply to win. Otherwise a value is drawn: 0 to 9 for a single
// pair, 0 to 18 for the sum of both.
void LocalTable::ChooseMission() {
  static constexpr const char* kGubun[] = {"F", "B", "S"};
  if (random_() % 4 == 0) {
    missionType_ = "W";
    missionGubun_.clear();
    missionValue_ = 0;
    return;
  }
  missionType_ = "P";
  missionGubun_ = kGubun[random_() % 3];
  missionValue_ = static_cast<int>(random_() % (missionGubun_ == "S" ? 19 : 10));
}

// The room pot's mission: win the hand, or win it with the front (higher) pair, the back pair
// or both pairs together worth the mission's value.
bool LocalTable::MissionMet(const HandValue& v) const {
  if (missionType_ == "W") return true;
  // A value mission is met only with rank HIC and an exact match: for a sum of 12, pairs of 7 and
  // 5 meet it, 7 and 6 do not.
  if (v.rank != "HIC") return false;
  if (missionGubun_ == "F") return v.high == missionValue_;
  if (missionGubun_ == "B") return v.low == missionValue_;
  return v.high + v.low == missionValue_;
}

// Settles the hand: ranks the live hands, builds and shares the pots, settles the room pot, pays
// everyone and broadcasts the outcome. The players' totals stay as they are until EndHand, so it
// must run once per hand.
void LocalTable::Result(int64_t now) {
  host_.StageReached(config_.roomNo, "END", hands_);
  stage_ = "END";
  turn_ = -1;
  // Play order from the dealer's left, for the pots' shares.
  std::vector<int> order;
  for (int i = 1; i <= config_.size; ++i) {
    const int seat = (dealer_ + i) % config_.size;
    // Tests inHand and not live(), because the chips of those who folded or left still belong in
    // the pots.
    if (seats_[static_cast<size_t>(seat)] && seats_[static_cast<size_t>(seat)]->inHand)
      order.push_back(seat);
  }
  const bool showdown = LiveCount() >= 2;
  std::vector<HandValue> values(seats_.size());
  std::vector<PotStake> stakes;
  for (int seat : order) {
    Player& p = *seats_[static_cast<size_t>(seat)];
    // A player who never submitted gets the evaluator's arrangement. Folded seats keep an empty
    // value, which is not compared, since only live players are eligible for a pot.
    if (p.live())
      values[static_cast<size_t>(seat)] =
          p.submitted ? EvaluateArranged(p.arranged) : Evaluate(p.tiles);
    stakes.push_back({p.sessionId, p.total, p.live()});
  }
  const PotSplit split = BuildPots(stakes);
  auto seatOf = [&](int64_t id) {
    for (int seat : order)
      if (seats_[static_cast<size_t>(seat)]->sessionId == id) return seat;
    return -1;
  };

  std::vector<double> won(seats_.size(), 0);
  std::vector<bool> mainWinner(seats_.size(), false);
  TableJson pots = TableJson::array();
  for (size_t k = 0; k < split.pots.size(); ++k) {
    const Pot& pot = split.pots[k];
    std::vector<int> best;
    for (int64_t id : pot.eligible) {
      const int seat = seatOf(id);
      if (best.empty()) {
        best = {seat};
        continue;
      }
      const int c =
          Compare(values[static_cast<size_t>(seat)], values[static_cast<size_t>(best.front())]);
      // A better hand replaces the list and an equal one joins it. Eligible players come in play
      // order, so among tied winners the one nearest the dealer's left is first and gets the first
      // odd chip.
      if (c > 0) best = {seat};
      if (c == 0) best.push_back(seat);
    }
    const std::vector<double> shares = SplitShares(pot.amount, best.size());
    TableJson winners = TableJson::array();
    for (size_t w = 0; w < best.size(); ++w) {
      won[static_cast<size_t>(best[w])] += shares[w];
      if (k == 0) mainWinner[static_cast<size_t>(best[w])] = true;
      winners.push_back(TableJson{{"sessionId", seats_[static_cast<size_t>(best[w])]->sessionId},
                                  {"winPotAmt", static_cast<int64_t>(shares[w])}});
    }
    pots.push_back(TableJson{{"potType", k == 0 ? "M" : "S"},
                             {"totalPotAmt", pot.amount},
                             {"winners", std::move(winners)}});
  }

  // The room pot goes to the main pot's winners who meet its mission.
  std::vector<double> roomPotWon(seats_.size(), 0);
  // Remembered before the pot may be won or refilled below, since the result frame tells whether
  // this hand was played for it.
  const bool roomPotGame = roomPotLive_;
  // Someone who wins because all others folded cannot take the room pot, even when the mission is
  // only to win.
  if (roomPotLive_ && showdown) {
    std::vector<int> takers;
    for (int seat : order)
      if (mainWinner[static_cast<size_t>(seat)] && MissionMet(values[static_cast<size_t>(seat)]))
        takers.push_back(seat);
    if (!takers.empty()) {
      const std::vector<double> shares = SplitShares(roomPotTotal_, takers.size());
      for (size_t i = 0; i < takers.size(); ++i)
        roomPotWon[static_cast<size_t>(takers[i])] = shares[i];
      roomPotTotal_ = 0;
      roomPotLive_ = false;
    }
  }
  if (!roomPotLive_) {
    // Grows by half a stake per player dealt in: 5 players at a stake of 100 add 250. A pot won
    // just above starts refilling in the same hand. At the target the excess is dropped and the
    // next hand plays for it.
    roomPotTotal_ += config_.stake * static_cast<double>(order.size()) / 2;
    if (roomPotTotal_ >= roomPotTarget_) {
      roomPotTotal_ = roomPotTarget_;
      roomPotLive_ = roomPotStarting_ = true;
    }
  }

  TableJson players = TableJson::array();
  TableJson firstGroup = TableJson::array(), sideGroup = TableJson::array();
  std::vector<std::pair<int64_t, double>> buyIns;
  for (int seat : order) {
    Player& p = *seats_[static_cast<size_t>(seat)];
    const size_t i = static_cast<size_t>(seat);
    // Winnings, room pot share and an unmatched bet are paid together, before the frame entry is
    // built, so cashAmt there is the balance after payout.
    Pay(p, won[i] + roomPotWon[i] + (p.sessionId == split.backTo ? split.backAmt : 0));
    const HandValue& v = values[i];
    const bool shown = showdown && p.live();
    const std::string rank = shown ? v.rank : std::string();
    double choco = 0;
    // At a showdown any rank other than HIC earns its reward even when it loses; HIC earns one
    // only for a winner of the main pot. Only humans have it credited.
    if (shown && (rank != "HIC" || mainWinner[i])) choco = static_cast<double>(ChocoReward(rank));
    if (choco > 0 && p.human) host_.Bank().addChoco(p.sessionId, choco);
    if (p.gone) continue;
    // For a player who folded this may refer to an empty hand, so the tiles are read only when
    // `shown` is true.
    const Hand& card = p.submitted ? p.arranged : v.order;
    players.push_back(TableJson{{"sessionId", p.sessionId},
                                {"cashAmt", p.cash},
                                {"rank", rank},
                                {"chocoAmt", choco},
                                {"card", shown ? TilesJson(card) : TableJson::array()},
                                {"left", shown ? PairValue(card[0], card[1]) : 0},
                                {"right", shown ? PairValue(card[2], card[3]) : 0}});
    if (won[i] > 0 || roomPotWon[i] > 0) {
      TableJson w{{"sessionId", p.sessionId},
                  {"winAmt", won[i]},
                  {"winDealerAmt", 0},
                  {"winRoomPotAmt", roomPotWon[i]},
                  {"roomPotAmt", roomPotWon[i]}};
      (mainWinner[i] ? firstGroup : sideGroup).push_back(std::move(w));
    }
    if (!p.human && p.cash < config_.stake * kLowStakes) buyIns.emplace_back(p.sessionId, 0);
  }
  // A computer player short of chips buys in again; his seat shows it after the result.
  for (auto& [id, cash] : buyIns) {
    Player* p = Find(id);
    p->cash = config_.stake * kBuyInStakes;
    Broadcast(1044, TableJson{{"sessionId", id}, {"cashAmt", p->cash}});
  }
  TableJson winners = TableJson::array();
  if (!firstGroup.empty()) winners.push_back(std::move(firstGroup));
  if (!sideGroup.empty()) winners.push_back(std::move(sideGroup));

  TableJson result{
      {"roomNo", config_.roomNo}, {"gameNo", gameNo_}, {"roomPotGame", roomPotGame ? "Y" : "N"}};
  if (split.backTo != 0)
    result["back"] = TableJson{{"sessionId", split.backTo}, {"backAmt", split.backAmt}};
  result["player"] = std::move(players);
  result["winner"] = std::move(winners);
  result["pot"] = std::move(pots);
  Broadcast(1037, result);

  const bool roomPotPaid =
      std::any_of(roomPotWon.begin(), roomPotWon.end(), [](double d) { return d > 0; });
  // The wait grows with what there is to show: three pots add three times perPot, and a room pot
  // payout adds its own time.
  nextAt_ = now + times_.resultBase + times_.perPot * static_cast<int64_t>(split.pots.size()) +
            (roomPotPaid ? times_.roomPotWin : 0);
  next_ = [this](int64_t t) { EndHand(t); };
}

// Seats of players who left are emptied only now, because the turn order and the pots needed them
// until the hand was settled. The rest go back to watching until StartHand deals them in.
void LocalTable::EndHand(int64_t now) {
  stage_ = "NON";
  turn_ = -1;
  for (auto& s : seats_) {
    if (!s) continue;
    if (s->gone) {
      s.reset();
      continue;
    }
    s->inHand = false;
    s->playerType = "WAT";
    s->betStatus = "NON";
    s->total = s->stageBet = s->lastBet = 0;
    s->submitted = false;
  }
  nextAt_ = now + 500;
  next_ = [this](int64_t t) { StartHand(t); };
}

}  // namespace standin

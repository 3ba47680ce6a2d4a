/*
 * Runs a two-sided betting game in timed rounds over one socket server. The listener queues
 * frames; Tick handles them, then moves status_ between PLY and END as the times pass, with
 * computer players betting in between. members_ says which connections receive the broadcasts,
 * while bets_ is kept by session id, so a player who leaves is still paid. Chips leave the bank
 * when a bet is accepted and come back, as winnings or a refund, in Draw.
 */
#include "standin/local_ladder.h"

#include <algorithm>
#include <cmath>

#include "standin/frame_fields.h"
#include "standin/local_api.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kRefused = -1;
constexpr int64_t kFirstRound = 1000;
constexpr double kChips[] = {1000, 5000, 10000, 50000, 100000};
constexpr const char* kComputerNames[] = {"Lucky", "Mira", "Tono", "Ayu", "Bram", "Citra"};
// Draw takes ids from 950000 to 950099 for computer players, so the session ids of accounts have
// to stay out of that range.
constexpr int64_t kComputerIds = 950000;

GameStandinOptions Unrecorded() {
  GameStandinOptions o;
  o.keepFrames = false;
  return o;
}

}  // namespace

LocalLadder::LocalLadder(LocalApi& bank, LocalLadderOptions options)
    : bank_(bank), options_(options), random_(options.seed * 104729 + 17), server_(Unrecorded()) {
  gameNo_ = kFirstRound - 1;
  // Past results are numbered backwards from the round before the first, newest at the front: 999,
  // 998 and so on. Draw keeps that order and length.
  for (size_t i = 0; i < options_.history; ++i)
    history_.push_back({gameNo_ - static_cast<int64_t>(i), random_() % 2 ? "L" : "R"});
  server_.SetListener([this](int conn, const RecordedFrame& f) {
    std::lock_guard lock(mu_);
    inbox_.push_back({conn, f});
  });
}

LocalLadder::~LocalLadder() {
  server_.SetListener(nullptr);
}

void LocalLadder::Send(int conn, int command, int code, const Json& p) {
  server_.Push(conn, ServerFrame(command, code, p));
}

Json LocalLadder::Totals() const {
  int lc = 0, rc = 0;
  double la = 0, ra = 0;
  for (const auto& [id, b] : bets_) {
    (b.group == "L" ? lc : rc) += b.count;
    (b.group == "L" ? la : ra) += b.total;
  }
  return Json{{"gameNo", gameNo_},
              {"leftBetCnt", lc},
              {"rightBetCnt", rc},
              {"leftBetAmt", la},
              {"rightBetAmt", ra}};
}

void LocalLadder::SendTotals() {
  const Json totals = Totals();
  for (const auto& [conn, id] : members_) Send(conn, 1020, 1021, totals);
}

void LocalLadder::Tick(int64_t now) {
  std::vector<Inbound> frames;
  {
    std::lock_guard lock(mu_);
    frames.swap(inbox_);
  }
  // Frames come first, so someone who joins in this Tick is already a member when a new round or a
  // result is announced.
  for (const Inbound& in : frames) Handle(in.conn, in.frame, now);
  std::erase_if(members_, [this](const auto& m) { return server_.hasEnded(m.first); });
  if (status_ == "NON" || (status_ == "END" && now >= nextRound_)) NewRound(now);
  if (status_ == "PLY" && now >= end_) Draw(now);
  // Computer players keep to the same closing time as people, and bet only while there are
  // members.
  if (status_ == "PLY" && !members_.empty() && now >= nextComputerBet_ &&
      now < end_ - options_.closeMs)
    ComputerBets(now);
}

void LocalLadder::NewRound(int64_t now) {
  ++gameNo_;
  status_ = "PLY";
  start_ = now;
  end_ = now + options_.roundMs;
  bets_.clear();
  nextComputerBet_ = now + 1500;
  const Json round{{"gameNo", gameNo_},
                   {"gameStatus", status_},
                   {"startGameTime", start_},
                   {"endGameTime", end_},
                   {"curGameTime", now}};
  for (const auto& [conn, id] : members_) Send(conn, 1020, 1022, round);
}

void LocalLadder::ComputerBets(int64_t now) {
  const size_t who = random_() % std::size(kComputerNames);
  const int64_t id = kComputerIds + static_cast<int64_t>(who);
  Bettor& b = bets_[id];
  // The side is drawn at a computer's first bet of the round and then kept, the same rule PlaceBet
  // applies to people.
  if (b.group.empty()) b.group = random_() % 2 ? "L" : "R";
  b.total += kChips[random_() % 3];
  ++b.count;
  // The next computer bet may come 1,500 to 3,999 ms from now.
  nextComputerBet_ = now + 1500 + static_cast<int64_t>(random_() % 2500);
  SendTotals();
}

void LocalLadder::Draw(int64_t now) {
  const std::string win = random_() % 2 ? "L" : "R";
  status_ = "END";
  nextRound_ = now + options_.pauseMs;
  bool both[2] = {false, false};
  for (const auto& [id, b] : bets_) both[b.group == "L" ? 0 : 1] = true;
  // A round with bets on one side alone is refunded; the side drawn above still enters the
  // history.
  const bool refund = !(both[0] && both[1]);
  history_.push_front({gameNo_, win});
  history_.pop_back();

  Json base = Totals();
  base.erase("gameNo");
  Json result{{"gameNo", gameNo_}, {"gameStatus", status_}};
  for (auto it = base.begin(); it != base.end(); ++it) result[it.key()] = it.value();
  result["winGroup"] = win;

  std::map<int64_t, Json> players;
  for (const auto& [id, b] : bets_) {
    const double back = refund ? b.total : 0;
    // The stake was already taken in PlaceBet, so a winning bet of 5,000 is credited with 10,000
    // and the ranking gets the net 5,000. A loser is credited with 0, which still yields his
    // balance for the result frame.
    const double winAmt = !refund && b.group == win ? b.total * 2 : 0;
    const bool computer = id >= kComputerIds && id < kComputerIds + 100;
    if (computer) {
      if (winAmt > 0) bank_.addLadderWin(id, kComputerNames[id - kComputerIds], "", b.total);
      continue;
    }
    const std::optional<LocalAccount> a = bank_.account(id);
    if (!a) continue;
    if (winAmt > 0) bank_.addLadderWin(id, a->userNic, a->userImg, winAmt - b.total);
    const double cash = bank_.addCash(id, back + winAmt);
    players[id] =
        Json{{"betGroup", b.group}, {"refund", back}, {"cashAmt", cash}, {"winAmt", winAmt}};
  }
  for (const auto& [conn, id] : members_) {
    Json mine = result;
    // A member who did not bet gets the result without a "player" part.
    if (auto it = players.find(id); it != players.end()) mine["player"] = it->second;
    Send(conn, 1020, 1023, mine);
  }
}

void LocalLadder::Handle(int conn, const RecordedFrame& f, int64_t now) {
  if (!f.isObject || !f.command) return;
  const Json& p = f.parameterJson.is_object() ? f.parameterJson : Json::object();
  const std::optional<int64_t> session = fields::Int(p, "sessionId");
  switch (*f.command) {
    case 2001:
      return Send(conn, 2001, session && bank_.account(*session) ? 0 : kRefused,
                  Json{{"sessionId", session.value_or(0)}});
    case 1001:
      return Join(conn, p, now);
    case 1002:
      return PlaceBet(conn, p, now);
    case 1003:
      // Leaving ends the broadcasts to this connection; bets_ is untouched, so a bet placed
      // earlier still counts in Draw.
      members_.erase(conn);
      return Send(conn, 1003, 0, Json{{"sessionId", session.value_or(0)}});
    default:
      return;
  }
}

void LocalLadder::Join(int conn, const Json& p, int64_t now) {
  const std::optional<int64_t> session = fields::Int(p, "sessionId");
  if (!session || !bank_.authentic(*session, fields::Str(p, "authCode")))
    return Send(conn, 1001, kRefused, Json::object());
  members_[conn] = *session;
  Json reply{{"gameNo", gameNo_},
             {"gameStatus", status_},
             {"startGameTime", start_},
             {"endGameTime", end_},
             {"curGameTime", now}};
  const Json totals = Totals();
  // Skips gameNo, which Totals puts first and the reply already holds; this depends on
  // ordered_json keeping the order of insertion.
  for (auto it = std::next(totals.begin()); it != totals.end(); ++it) reply[it.key()] = it.value();
  Json his = Json::array();
  for (const auto& [no, group] : history_) his.push_back(Json{{"gameNo", no}, {"winGroup", group}});
  reply["gameHis"] = std::move(his);
  Send(conn, 1001, 0, reply);
}

void LocalLadder::PlaceBet(int conn, const Json& p, int64_t now) {
  auto member = members_.find(conn);
  const std::optional<int64_t> session = fields::Int(p, "sessionId");
  const std::string group = fields::Str(p, "betGroup");
  // Bets are in whole chips: 0.9 becomes 0 and is refused below.
  const double amount = std::floor(fields::Num(p, "betAmt").value_or(0));
  const std::optional<LocalAccount> a = session ? bank_.account(*session) : std::nullopt;
  const bool open = status_ == "PLY" && now < end_ - options_.closeMs;
  Bettor* mine = a ? &bets_[*session] : nullptr;
  // The order matters, because the member, the session and the account are tested before they are
  // dereferenced. A missing gameNo compares unequal to gameNo_ and so refuses the bet, and a
  // further bet must be on the side of the first.
  const bool ok = member != members_.end() && session && member->second == *session && a && open &&
                  fields::Int(p, "gameNo") == gameNo_ && (group == "L" || group == "R") &&
                  amount > 0 && amount <= a->cashAmt &&
                  (mine->group.empty() || mine->group == group);
  if (!ok) {
    // The lookup in bets_ made an empty entry for a first bet. Left there, it would count as a
    // bettor on the right in Draw and could turn a refund into a win or a loss.
    if (mine && mine->count == 0) bets_.erase(*session);
    return Send(conn, 1002, kRefused, Json::object());
  }
  mine->group = group;
  // Bets of 1,000 and then 5,000 give betTotalAmt 6,000, betAmt 5,000 and betCnt 2 in the second
  // reply.
  mine->total += amount;
  ++mine->count;
  const double cash = bank_.addCash(*session, -amount);
  Json reply = Totals();
  reply["player"] = Json{{"betGroup", group},
                         {"betTotalAmt", mine->total},
                         {"cashAmt", cash},
                         {"betAmt", amount},
                         {"betCnt", mine->count}};
  Send(conn, 1002, 0, reply);
  const Json totals = Totals();
  for (const auto& [other, id] : members_)
    if (other != conn) Send(other, 1020, 1021, totals);
}

}  // namespace standin

// The local table's seats and room events: entering, sitting down, standing up, leaving,
// losing and regaining the connection, player type, emoticons, and the clock.
#include "standin/local_table.h"

#include <algorithm>

#include "standin/frame_fields.h"
#include "standin/local_api.h"

namespace standin {
namespace {

constexpr const char* kComputerNames[] = {"Rafi", "Dewi",  "Bayu", "Sari",  "Eko",  "Wulan",
                                          "Agus", "Putri", "Joko", "Intan", "Hadi", "Rina"};
constexpr int64_t kComputerIds = 900000;
// The aimed emoticons are 36 to 47, so a computer player's answer stays within the range below
// kEmoticons that is accepted from humans.
constexpr int kFirstAimedEmoticon = 36;
constexpr int kAimedEmoticons = 12;
constexpr int kEmoticons = 48;
constexpr int64_t kEmoticonAnswer = 1500;
// Refusals of a sit-down: the seat is taken or does not exist; too few chips.
constexpr int kSeatTaken = -1;
constexpr int kTooFewChips = -103;
// Refuses a change of seat while the player's own hand is still running.
constexpr int kNotNow = -2;

// The seat's arrival as the other players see it (1025 entering, 1043 sitting down).
TableJson ArrivalOf(int index, const Player& p) {
  return TableJson{{"playerIndex", index}, {"playerType", p.playerType}, {"sessionId", p.sessionId},
                   {"userNic", p.userNic}, {"userImg", p.userImg},       {"vipLevel", p.vipLevel},
                   {"cashAmt", p.cash}};
}

}  // namespace

// A configured size other than 7 gives five seats, and config_.size is then corrected to match.
// Computer ids start from the seed: 1234 gives 902340, so the first computer player is 902341. The
// steps of ten keep the players seated here apart from those of a table with a neighbouring seed.
LocalTable::LocalTable(TableConfig config, TableHost& host, uint64_t seed, TableTimes times)
    : config_(std::move(config)),
      host_(host),
      times_(times),
      random_(seed),
      seats_(static_cast<size_t>(config_.size == 7 ? 7 : 5)),
      nextComputerId_(kComputerIds + static_cast<int64_t>(seed % 1000) * 10) {
  config_.size = static_cast<int>(seats_.size());
  // One seat is left free for a human: at most four computer players at five seats, six at seven.
  const int maxComputers = std::min(6, config_.size - 1);
  // With no count configured, the draw gives two to four players at five seats (2 + 0..2) and two
  // to six at seven (2 + 0..4).
  const int computers =
      config_.computers > 0
          ? std::min(config_.computers, maxComputers)
          : 2 + static_cast<int>(random_() % static_cast<uint64_t>(maxComputers - 1));
  for (int i = 0; i < computers; ++i) {
    const int seat = FreeSeat();
    if (seat >= 0) seats_[static_cast<size_t>(seat)] = ComputerPlayer();
  }
  roomPotTarget_ = config_.stake * 20.0;
  // The room pot starts at 40 to 89 percent of its target: at stake 100 the target is 2000 and the
  // pot begins between 800 and 1780.
  roomPotTotal_ = roomPotTarget_ * (0.4 + static_cast<double>(random_() % 50) / 100.0);
}

LocalTable::~LocalTable() = default;

// Draws a player from the table's seeded generator, so the order of the draws is part of what a
// seed reproduces. He brings 20 to 99 stakes, which is 2000 to 9900 chips at stake 100, and a
// nerve from 0.50 to 0.84.
Player LocalTable::ComputerPlayer() {
  Player p;
  p.sessionId = ++nextComputerId_;
  // A name nobody at the table has.
  std::vector<const char*> free;
  for (const char* name : kComputerNames)
    if (std::none_of(seats_.begin(), seats_.end(),
                     [&](const auto& s) { return s && s->userNic == name; }))
      free.push_back(name);
  p.userNic = free.empty() ? "Guest" : free[random_() % free.size()];
  p.vipLevel = 1 + static_cast<int>(random_() % 4);
  p.cash = config_.stake * static_cast<double>(20 + random_() % 80);
  p.nerve = 0.5 + static_cast<double>(random_() % 35) / 100.0;
  return p;
}

Player LocalTable::HumanPlayer(const LocalAccount& account) {
  Player p;
  p.sessionId = account.sessionId;
  p.human = true;
  p.userNic = account.userNic;
  p.userImg = account.userImg;
  p.vipLevel = account.vipLevel;
  p.cash = account.cashAmt;
  return p;
}

// Skips a player who left during a hand, although his seat is still filled. The pointer leads into
// seats_ and is dead once that seat is reset.
Player* LocalTable::Find(int64_t sessionId) {
  for (auto& s : seats_)
    if (s && !s->gone && s->sessionId == sessionId) return &*s;
  return nullptr;
}

bool LocalTable::hasSeatFor(int64_t sessionId) const {
  for (const auto& s : seats_)
    if (s && !s->gone && s->sessionId == sessionId) return true;
  return false;
}

bool LocalTable::holds(int64_t sessionId) const {
  return hasSeatFor(sessionId) ||
         std::find(spectators_.begin(), spectators_.end(), sessionId) != spectators_.end();
}

// The seat of a player who left during a hand counts as taken until it is reset, because his bets
// are still kept there.
bool LocalTable::hasFreeSeat() const {
  return std::any_of(seats_.begin(), seats_.end(), [](const auto& s) { return !s; });
}

// Seated humans whose connection is lost are included, so the table is not abandoned while their
// seats are held for them.
std::vector<int64_t> LocalTable::humans() const {
  std::vector<int64_t> out;
  for (const auto& s : seats_)
    if (s && !s->gone && s->human) out.push_back(s->sessionId);
  out.insert(out.end(), spectators_.begin(), spectators_.end());
  return out;
}

bool LocalTable::abandoned() const {
  return humans().empty();
}

// Picks among the empty seats at random and returns -1 when there are none; a full table uses up
// no random number.
int LocalTable::FreeSeat() {
  std::vector<int> free;
  for (size_t i = 0; i < seats_.size(); ++i)
    if (!seats_[i]) free.push_back(static_cast<int>(i));
  if (free.empty()) return -1;
  return free[random_() % free.size()];
}

void LocalTable::Broadcast(int code, const TableJson& p, int64_t except) {
  for (int64_t id : humans())
    if (id != except) host_.Event(id, code, p);
}

// Whoever sits down starts as "WAT", even a player who brings another type from his old seat.
void LocalTable::Seat(int index, Player p, int64_t) {
  p.playerType = "WAT";
  seats_[static_cast<size_t>(index)] = std::move(p);
}

void LocalTable::Unseat(int index, int64_t now) {
  Player& p = *seats_[static_cast<size_t>(index)];
  // A player in a running hand leaves his bets in it until the result.
  if (p.inHand && stage_ != "NON") {
    if (p.live()) ForceFold(index, now);
    // From here Find, hasSeatFor and humans pass him over, while the filled seat keeps his total
    // in the pot.
    p.gone = true;
    return;
  }
  seats_[static_cast<size_t>(index)].reset();
}

// A human's chips move on his account by the same amount, so that what the account gains
// elsewhere meanwhile (a purchase at the table) is kept.
void LocalTable::Pay(Player& p, double amount) {
  p.cash += amount;
  if (p.human && amount != 0) host_.Bank().addCash(p.sessionId, amount);
}

// Answers the newcomer before telling the others. He is left out of the broadcast because his
// entry reply already lists him in his seat.
void LocalTable::Enter(int64_t sessionId, int command, int64_t now) {
  const std::optional<LocalAccount> account = host_.Bank().account(sessionId);
  if (!account) return host_.Reply(sessionId, command, -1, TableJson::object());
  if (!holds(sessionId)) {
    const int seat = FreeSeat();
    if (seat >= 0) {
      Seat(seat, HumanPlayer(*account), now);
      host_.Reply(sessionId, command, 0, EntryReply(now));
      Broadcast(1025, ArrivalOf(seat, *seats_[static_cast<size_t>(seat)]), sessionId);
    } else {
      spectators_.push_back(sessionId);
      host_.Reply(sessionId, command, 0, EntryReply(now));
    }
  } else {
    // Somebody already at the table keeps his place and gets a fresh entry reply; a second seat or
    // spectator entry would make him count twice.
    if (Player* p = Find(sessionId)) p->connected = true;
    host_.Reply(sessionId, command, 0, EntryReply(now));
  }
  // Only an idle table schedules a first hand, so a second arrival does not push it back. With the
  // default 3000 ms, an entry at 10000 makes the step due at 13000.
  if (stage_ == "NON" && nextAt_ == 0) {
    nextAt_ = now + times_.firstHand;
    next_ = [this](int64_t t) { StartHand(t); };
  }
}

// Sends no reply itself, since the clock also calls it for players who stayed away too long. The
// others hear of it only when a seat was given up, not when a spectator goes.
void LocalTable::Leave(int64_t sessionId, int64_t now) {
  std::erase(spectators_, sessionId);
  for (size_t i = 0; i < seats_.size(); ++i)
    if (seats_[i] && !seats_[i]->gone && seats_[i]->sessionId == sessionId) {
      Unseat(static_cast<int>(i), now);
      Broadcast(1026, TableJson{{"sessionId", sessionId}}, sessionId);
    }
}

// A spectator is simply dropped, while a seated player keeps his seat and the time of the loss. A
// repeated call changes nothing, so the waiting time is not started again.
void LocalTable::Disconnected(int64_t sessionId, int64_t now) {
  std::erase(spectators_, sessionId);
  Player* p = Find(sessionId);
  if (!p || !p->connected) return;
  p->connected = false;
  p->lostAt = now;
  Broadcast(1029, TableJson{{"sessionId", sessionId}}, sessionId);
}

// Works for seated players only; whoever has lost his seat, or was just watching, gets -406.
void LocalTable::Rejoin(int64_t sessionId, int64_t now) {
  Player* p = Find(sessionId);
  if (!p) return host_.Reply(sessionId, 1011, -406, TableJson::object());
  p->connected = true;
  p->lostAt = 0;
  host_.Reply(sessionId, 1011, 0, RebuildReply(*p, now));
  Broadcast(1030, TableJson{{"sessionId", sessionId}}, sessionId);
}

void LocalTable::SitDown(int64_t sessionId, const TableJson& p, int64_t now) {
  const std::optional<int64_t> index = fields::Int(p, "playerIndex");
  // The range is checked before the index is used on seats_, so a missing or wild number is
  // refused like a taken seat.
  if (!index || *index < 0 || *index >= config_.size || seats_[static_cast<size_t>(*index)])
    return host_.Reply(sessionId, 1003, kSeatTaken, TableJson::object());
  const std::optional<LocalAccount> account = host_.Bank().account(sessionId);
  if (!account) return host_.Reply(sessionId, 1003, kSeatTaken, TableJson::object());
  if (account->cashAmt < config_.minCash)
    return host_.Reply(sessionId, 1003, kTooFewChips, TableJson::object());
  Player me;
  if (Player* seated = Find(sessionId)) {
    // Moving to another seat waits for the end of the hand he plays.
    if (seated->inHand && stage_ != "NON")
      return host_.Reply(sessionId, 1003, kNotNow, TableJson::object());
    // The copy must come before the reset, which destroys the player that seated points to.
    me = *seated;
    for (auto& s : seats_)
      if (s && s->sessionId == sessionId) s.reset();
  } else {
    me = HumanPlayer(*account);
  }
  // The account is the authority on chips: a player who moves may have gained some there that his
  // old seat does not show.
  me.cash = account->cashAmt;
  // A session both seated and watching would be listed twice by humans() and receive each
  // broadcast twice.
  std::erase(spectators_, sessionId);
  const int seat = static_cast<int>(*index);
  Seat(seat, std::move(me), now);
  const Player& sat = *seats_[static_cast<size_t>(seat)];
  const Player* turn = turn_ >= 0 ? &*seats_[static_cast<size_t>(turn_)] : nullptr;
  host_.Reply(sessionId, 1003, 0,
              TableJson{{"betPlayer", turn ? turn->sessionId : 0},
                        {"betStartTime", turn ? turnStart_ : 0},
                        {"betCurTime", now},
                        {"playerIndex", seat},
                        {"playerType", sat.playerType},
                        {"cashAmt", sat.cash},
                        {"vipLevel", sat.vipLevel}});
  Broadcast(1043, ArrivalOf(seat, sat), sessionId);
  if (stage_ == "NON" && nextAt_ == 0) {
    nextAt_ = now + times_.firstHand;
    next_ = [this](int64_t t) { StartHand(t); };
  }
}

// The player becomes a spectator at once, even if his old seat stays filled until the hand is
// over. Without a seat the request still succeeds, but names session 0.
void LocalTable::StandUp(int64_t sessionId, int64_t now) {
  for (size_t i = 0; i < seats_.size(); ++i)
    if (seats_[i] && !seats_[i]->gone && seats_[i]->sessionId == sessionId) {
      Unseat(static_cast<int>(i), now);
      spectators_.push_back(sessionId);
      host_.Reply(sessionId, 1002, 0, TableJson{{"sessionId", sessionId}});
      Broadcast(1042, TableJson{{"autoByIn", "N"}, {"sessionId", sessionId}}, sessionId);
      return;
    }
  host_.Reply(sessionId, 1002, 0, TableJson{{"sessionId", 0}});
}

// Only a well-formed emoticon aimed at a seated player is relayed, and as this server writes
// it, never as the sender wrote it.
void LocalTable::Emoticon(int64_t sessionId, const TableJson& p, int64_t now) {
  // Parsing is told not to throw, so broken text gives a discarded value instead of an exception.
  const TableJson message = TableJson::parse(fields::Str(p, "message"), nullptr, false);
  const std::optional<int64_t> idx = fields::Int(message, "emotIdx");
  const std::optional<int64_t> to = fields::Int(message, "toSessionId");
  Player* target = to ? Find(*to) : nullptr;
  if (fields::Str(message, "type") != "E" || !idx || *idx < 0 || *idx >= kEmoticons || !target)
    return host_.Reply(sessionId, 1012, -1, TableJson::object());
  const std::string text = TableJson{{"type", "E"}, {"emotIdx", *idx}, {"toSessionId", *to}}.dump();
  host_.Reply(sessionId, 1012, 0,
              TableJson{{"roomNo", config_.roomNo}, {"sessionId", sessionId}, {"message", text}});
  Broadcast(1041,
            TableJson{{"roomNo", config_.roomNo}, {"sessionId", sessionId}, {"message", text}},
            sessionId);
  // One answer can be pending per computer player; further emoticons are relayed but not answered
  // until it is sent. One aimed at him at 20000 is answered from 21500 on.
  if (!target->human && target->emoticonAt == 0) {
    target->emoticonAt = now + kEmoticonAnswer;
    target->emoticonTo = sessionId;
  }
}

// Commands outside this list are ignored without a reply, and so is 1013 itself, whose effect is
// at most a timeout.
void LocalTable::Request(int64_t sessionId, int command, const TableJson& p, int64_t now) {
  switch (command) {
    case 1002:
      return StandUp(sessionId, now);
    case 1003:
      return SitDown(sessionId, p, now);
    case 1007:
      Leave(sessionId, now);
      return host_.Reply(sessionId, 1007, 0, TableJson{{"sessionId", sessionId}});
    case 1008: {
      const Player* me = Find(sessionId);
      return host_.Reply(sessionId, 1008, 0,
                         TableJson{{"playerType", me ? me->playerType : std::string("WAT")}});
    }
    case 1009:
      return HumanBet(sessionId, p, now);
    case 1010:
      return Submit(sessionId, p, now);
    case 1012:
      return Emoticon(sessionId, p, now);
    case 1013: {
      // A client saw the turn of a player run out; only a human's turn, and only once it has.
      const std::optional<int64_t> whose = fields::Int(p, "betSessionId");
      if (turn_ < 0 || !whose) return;
      const Player& holder = *seats_[static_cast<size_t>(turn_)];
      // The named player must still hold the turn, so a late report cannot cut the next player's
      // turn short. Reports count from one second before the nominal end: with the default 8500
      // ms, a turn begun at 10000 can be ended from 17500 on.
      if (holder.human && holder.sessionId == *whose && now >= turnStart_ + times_.turn - 1000)
        TimeOut(turn_, now);
      return;
    }
    case 1014:
      return host_.Reply(sessionId, 1014, 0,
                         TableJson{{"roomNo", config_.roomNo}, {"gameNo", gameNo_}});
    case 1015: {
      TableJson players = TableJson::array();
      for (const auto& s : seats_)
        if (s && !s->gone)
          players.push_back(TableJson{
              {"sessionId", s->sessionId},
              {"bet", TableJson{{"betStatus", s->betStatus}, {"stageBetAmt", s->stageBet}}}});
      return host_.Reply(sessionId, 1015, 0, TableJson{{"player", std::move(players)}});
    }
    default:
      return;
  }
}

// Runs at most one scheduled step and one turn action per call, so a large jump of the clock is
// worked off over several ticks. Leave may empty a seat during the loop, which is fine because
// seats_ itself does not change size.
void LocalTable::Tick(int64_t now) {
  // A player whose connection stays away loses his seat once no hand needs him.
  for (auto& s : seats_)
    if (s && s->human && !s->gone && !s->connected && now >= s->lostAt + times_.reseat &&
        (!s->inHand || stage_ == "NON"))
      Leave(s->sessionId, now);
  for (auto& s : seats_) {
    if (!s || s->human || s->emoticonAt == 0 || now < s->emoticonAt) continue;
    // Cleared before the check for the addressee, so an answer to someone no longer seated, or who
    // was only watching, is dropped and not tried again.
    s->emoticonAt = 0;
    if (!Find(s->emoticonTo)) continue;
    const int idx = kFirstAimedEmoticon + static_cast<int>(random_() % kAimedEmoticons);
    const std::string text =
        TableJson{{"type", "E"}, {"emotIdx", idx}, {"toSessionId", s->emoticonTo}}.dump();
    Broadcast(
        1041,
        TableJson{{"roomNo", config_.roomNo}, {"sessionId", s->sessionId}, {"message", text}});
  }
  if (nextAt_ != 0 && now >= nextAt_) {
    // The step is taken out and its time cleared before it runs, because it may schedule its
    // successor in the same two fields; clearing them afterwards would lose that and stop the
    // hand.
    auto step = std::move(next_);
    nextAt_ = 0;
    if (step) step(now);
  }
  // Looked at after the step, which may have changed the turn. Computer players act at their own
  // chosen time, humans are timed out at the deadline.
  if (turn_ >= 0) {
    const Player& p = *seats_[static_cast<size_t>(turn_)];
    if (!p.human && now >= computerActsAt_)
      ComputerTurn(turn_, now);
    else if (p.human && now >= turnDeadline_)
      TimeOut(turn_, now);
  }
}

}  // namespace standin

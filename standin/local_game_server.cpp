/*
 * Runs one socket server for each stake and turns the frames that arrive there into calls on the
 * tables. Listeners append frames to a shared inbox under a mutex; Tick empties it and does the
 * rest on its caller's thread: it handles the frames, reports ended connections, advances the
 * tables and releases delayed replies. Two maps tie a player to a connection, sessionOf for a
 * stake and routes_ for the whole server, and Bind changes them together. Reply and Event find the
 * connection by session id, so their callers need not know it.
 */
#include "standin/local_game_server.h"

#include <algorithm>

#include "standin/frame_fields.h"
#include "standin/local_api.h"

namespace standin {
namespace {

// Refusals of this server, as the clients read them.
constexpr int kBadEntry = -4;       // unknown session or auth code: the connection is closed
// Also sent when the player holds more than the stake's maxCash; a maxCash of 0 sets no upper
// limit.
constexpr int kTooFewChips = -103;  // the stake's chips are out of the player's range
constexpr int kNoRoom = -405;       // no such room, or not at a table
// Also the answer to a rejoin with a wrong auth code, and to a request 1015 that names a room
// other than the player's own.
constexpr int kNotInRoom = -406;    // a rejoin to a room that no longer holds the player
constexpr int kBadSession = -1;

// What no client can read: broken JSON, a parameter that is not JSON, and mistyped keys.
const std::vector<std::string>& MalformedFrames() {
  static const std::vector<std::string> frames = {
      "{\"command\":1020,\"code\":1034,\"parameter\":",
      ServerFrameText(1020, 1034, "{not json"),
      ServerFrameText(1020, 1025, R"({"playerIndex":"one","sessionId":[],"cashAmt":"lots"})"),
      R"({"command":"1020","code":null})",
  };
  return frames;
}

}  // namespace

LocalGameServer::LocalGameServer(LocalApi& bank, LocalGameOptions options)
    : bank_(bank), options_(std::move(options)) {
  const std::vector<LocalStake>& specs = LocalStakes();
  stakes_.resize(specs.size());
  for (size_t i = 0; i < specs.size(); ++i) {
    stakes_[i].spec = specs[i];
    GameStandinOptions o;
    o.keepFrames = false;
    stakes_[i].server = std::make_unique<GameStandin>(o);
    // The listener runs on the server's thread, so it does no more than queue the frame. The
    // stake's index goes with it because a connection is identified by stake and number together.
    stakes_[i].server->SetListener([this, i](int conn, const RecordedFrame& f) {
      std::lock_guard lock(mu_);
      inbox_.push_back({i, conn, f});
    });
  }
}

LocalGameServer::~LocalGameServer() {
  // The listeners use mu_ and inbox_, which as later members are destroyed before stakes_, so they
  // are detached before anything is torn down.
  for (StakeServer& s : stakes_) s.server->SetListener(nullptr);
  // The tables go before the servers they speak through.
  for (StakeServer& s : stakes_) s.tables.clear();
}

std::string LocalGameServer::address() const {
  return stakes_.front().server->address();
}

std::vector<int32_t> LocalGameServer::ports() const {
  std::vector<int32_t> out;
  for (const StakeServer& s : stakes_) out.push_back(s.server->port());
  return out;
}

GameTraffic LocalGameServer::traffic() const {
  GameTraffic t;
  for (const StakeServer& s : stakes_) {
    const GameTraffic one = s.server->traffic();
    t.received += one.received;
    t.written += one.written;
    t.queued += one.queued;
  }
  return t;
}

const LocalTable* LocalGameServer::tableOf(int64_t sessionId) const {
  for (const StakeServer& s : stakes_)
    for (const auto& t : s.tables)
      if (t->holds(sessionId)) return t.get();
  return nullptr;
}

LocalTable* LocalGameServer::TableHolding(int64_t sessionId, size_t* stake) {
  for (size_t i = 0; i < stakes_.size(); ++i)
    for (auto& t : stakes_[i].tables)
      if (t->holds(sessionId)) {
        if (stake) *stake = i;
        return t.get();
      }
  return nullptr;
}

void LocalGameServer::Tick(int64_t now) {
  // Set before the frames are handled, because Send dates delayed replies from now_.
  now_ = now;
  std::vector<Inbound> frames;
  {
    std::lock_guard lock(mu_);
    frames.swap(inbox_);
  }
  for (const Inbound& in : frames) Handle(in.stake, in.conn, in.frame, now);
  // Comes after the frames, so that a request sent just before a connection ended is still handled
  // as that player's.
  NoticeEndedConnections(now);
  for (StakeServer& s : stakes_) {
    for (auto& t : s.tables) t->Tick(now);
    std::erase_if(s.tables, [](const auto& t) { return t->abandoned(); });
  }
  // Replies held back by a delay switch go out in their order once due.
  std::vector<Held> due;
  std::erase_if(held_, [&](Held& h) {
    if (h.at > now) return false;
    due.push_back(std::move(h));
    return true;
  });
  for (Held& h : due) stakes_[h.stake].server->Push(h.conn, std::move(h.bytes));
}

// Drops the bindings of ended connections and tells the player's table, provided the ended
// connection is still his current route.
void LocalGameServer::NoticeEndedConnections(int64_t now) {
  for (size_t i = 0; i < stakes_.size(); ++i) {
    StakeServer& s = stakes_[i];
    for (auto it = s.sessionOf.begin(); it != s.sessionOf.end();) {
      if (!s.server->hasEnded(it->first)) {
        ++it;
        continue;
      }
      const int64_t id = it->second;
      const int conn = it->first;
      it = s.sessionOf.erase(it);
      auto route = routes_.find(id);
      if (route == routes_.end() || route->second.stake != i || route->second.conn != conn)
        continue;  // he is on another connection by now
      routes_.erase(route);
      if (LocalTable* t = TableHolding(id)) t->Disconnected(id, now);
    }
  }
}

// Makes this connection the player's current one. The binding of an earlier connection is erased
// first: later table requests from it are then refused with kNoRoom, and its end no longer counts
// as the player's disconnection.
void LocalGameServer::Bind(int64_t sessionId, size_t stake, int conn) {
  auto old = routes_.find(sessionId);
  if (old != routes_.end() && (old->second.stake != stake || old->second.conn != conn))
    stakes_[old->second.stake].sessionOf.erase(old->second.conn);
  routes_[sessionId] = {stake, conn};
  stakes_[stake].sessionOf[conn] = sessionId;
}

void LocalGameServer::Send(size_t stake, int conn, int command, std::string bytes) {
  // The first delay switch for this command decides, so several of them do not add up. With 250 ms
  // and now_ at 1,000 the reply is due at 1,250; replies to other commands are not held and may
  // overtake it.
  for (const Fault& f : options_.faults)
    if (f.kind == Fault::Kind::Delay && f.command == command && f.delayMs > 0) {
      held_.push_back({now_ + f.delayMs, stake, conn, std::move(bytes)});
      return;
    }
  stakes_[stake].server->Push(conn, std::move(bytes));
}

void LocalGameServer::SendDirect(size_t stake, int conn, int command, int code,
                                 const TableJson& p) {
  Send(stake, conn, command, ServerFrame(command, code, p));
}

void LocalGameServer::Reply(int64_t sessionId, int command, int code, const TableJson& p) {
  auto r = routes_.find(sessionId);
  if (r != routes_.end()) SendDirect(r->second.stake, r->second.conn, command, code, p);
}

// Pushes without going through Send, so a delay switch does not hold events, not even one for
// command 1020.
void LocalGameServer::Event(int64_t sessionId, int code, const TableJson& p) {
  auto r = routes_.find(sessionId);
  if (r != routes_.end())
    stakes_[r->second.stake].server->Push(r->second.conn, ServerFrame(1020, code, p));
}

// Fires the drop and malformed switches set for this stage and hand. The first room to report that
// point takes the switch, and `fired` keeps it from acting again in another room.
void LocalGameServer::StageReached(const std::string& roomNo, const std::string& stage, int hand) {
  for (Fault& f : options_.faults) {
    if (f.fired || f.kind == Fault::Kind::Delay || f.stage != stage || f.hand != hand) continue;
    for (StakeServer& s : stakes_)
      for (auto& t : s.tables) {
        if (t->config().roomNo != roomNo) continue;
        f.fired = true;
        for (int64_t id : t->humans()) {
          auto r = routes_.find(id);
          if (r == routes_.end()) continue;
          GameStandin& server = *stakes_[r->second.stake].server;
          if (f.kind == Fault::Kind::Drop)
            server.Abort(r->second.conn);
          else
            for (const std::string& bad : MalformedFrames()) server.Push(r->second.conn, bad);
        }
      }
  }
}

void LocalGameServer::Handle(size_t stake, int conn, const RecordedFrame& f, int64_t now) {
  if (!f.isObject || !f.command) return;
  const int command = static_cast<int>(*f.command);
  // A parameter that is not an object is read as an empty one, so no session is found below and
  // the request gets a refusal instead of silence.
  const TableJson& p = f.parameterJson.is_object() ? f.parameterJson : TableJson::object();
  const std::optional<int64_t> session = fields::Int(p, "sessionId");
  if (command == 2001) {
    const bool known = session && bank_.account(*session);
    return SendDirect(stake, conn, 2001, known ? 0 : kBadSession,
                      TableJson{{"sessionId", session.value_or(0)}});
  }
  // Entering and rejoining come ahead of the check on sessionOf because they are what creates the
  // binding.
  if (command == 1006 || command == 1004) return Enter(stake, conn, command, p, now);
  if (command == 1011) return Rejoin(stake, conn, p, now);
  // Everything else comes from a player who entered on this connection, about himself.
  auto bound = stakes_[stake].sessionOf.find(conn);
  if (bound == stakes_[stake].sessionOf.end() || !session || *session != bound->second)
    return SendDirect(stake, conn, command, kNoRoom, TableJson::object());
  LocalTable* t = TableHolding(*session);
  if (!t) return SendDirect(stake, conn, command, kNoRoom, TableJson::object());
  if (command == 1007) {
    // The client waits for the server to close the connection once it has left the room,
    // then reconnects when it is changing table.
    t->Request(*session, command, p, now);
    stakes_[stake].server->Close(conn, 1000);
    return;
  }
  if (command == 1015 && fields::Str(p, "roomNo") != t->config().roomNo)
    return SendDirect(stake, conn, command, kNotInRoom, TableJson::object());
  t->Request(*session, command, p, now);
}

// Command 1004 asks for a room by its number, 1006 for a room of five or seven seats. Entry, chips
// and size are checked before the old seat is given up, so a refusal on those leaves the player
// where he was.
void LocalGameServer::Enter(size_t stake, int conn, int command, const TableJson& p, int64_t now) {
  const std::optional<int64_t> session = fields::Int(p, "sessionId");
  if (!session || !bank_.authentic(*session, fields::Str(p, "authCode")))
    return SendDirect(stake, conn, command, kBadEntry, TableJson::object());
  const LocalStake& spec = stakes_[stake].spec;
  const double cash = bank_.account(*session)->cashAmt;
  if (cash < spec.minCash || (spec.maxCash > 0 && cash > spec.maxCash))
    return SendDirect(stake, conn, command, kTooFewChips, TableJson::object());
  const int size = command == 1006 ? static_cast<int>(fields::Int(p, "size").value_or(0)) : 0;
  if (command == 1006 && size != 5 && size != 7)
    return SendDirect(stake, conn, command, kBadEntry, TableJson::object());
  const std::string roomNo = fields::Str(p, "roomNo");

  // A player is at one table at a time: entering anew leaves the one he was at.
  size_t oldStake = 0;
  if (LocalTable* old = TableHolding(*session, &oldStake)) old->Leave(*session, now);
  // Binding comes before the search for a table, since Reply finds the connection through routes_.
  Bind(*session, stake, conn);

  auto& tables = stakes_[stake].tables;
  LocalTable* table = nullptr;
  for (auto& t : tables) {
    // For 1006 the room named in the request is passed over: a player changing from room 1001 gets
    // another room of that size, or a new one.
    const bool fits = command == 1004 ? t->config().roomNo == roomNo
                                      : t->config().size == size && t->config().roomNo != roomNo;
    if (fits && t->hasFreeSeat()) {
      table = t.get();
      break;
    }
  }
  if (!table && command == 1004) return Reply(*session, command, kNoRoom, TableJson::object());
  if (!table) {
    TableConfig c;
    // The running number is shared by the stakes and goes up here, before the seed below uses it.
    // The first table, if at stake 0, is room 1001, and with seed 7 it gets 7 * 7919 + 1 = 55434.
    c.roomNo = std::to_string(100 * (stake + 1)) + std::to_string(++tables_);
    c.size = size;
    c.stake = spec.stake;
    c.minCash = spec.minCash;
    c.gsCode = spec.gsCode;
    c.computers = options_.computers;
    tables.push_back(
        std::make_unique<LocalTable>(c, *this, options_.seed * 7919 + tables_, options_.times));
    table = tables.back().get();
  }
  table->Enter(*session, command, now);
}

// Searches this stake's tables alone, and binds the connection once a seat for the player is
// confirmed but before the table is called. A failed rejoin leaves his present binding as it was.
void LocalGameServer::Rejoin(size_t stake, int conn, const TableJson& p, int64_t now) {
  const std::optional<int64_t> session = fields::Int(p, "sessionId");
  if (!session || !bank_.authentic(*session, fields::Str(p, "authCode")))
    return SendDirect(stake, conn, 1011, kNotInRoom, TableJson::object());
  for (auto& t : stakes_[stake].tables)
    if (t->config().roomNo == fields::Str(p, "roomNo") && t->hasSeatFor(*session)) {
      Bind(*session, stake, conn);
      return t->Rejoin(*session, now);
    }
  SendDirect(stake, conn, 1011, kNotInRoom, TableJson::object());
}

}  // namespace standin

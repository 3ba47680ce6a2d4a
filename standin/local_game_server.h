#pragma once
// The local game server: one WebSocket server on loopback per stake of the local server list,
// each with its rooms of five and seven seats (LocalTable), answering the table requests of
// the clients that connect. Frames are read on the servers' threads and handled in Tick, on
// the caller's thread and clock, so that a client and this server can run on one virtual
// clock and everything a hand does follows from the seed.
//
//   standin::LocalApi api(http);
//   standin::LocalGameServer game(api, {.seed = 7});
//   api.setGameServers(game.address(), game.ports());
//   ... every frame: game.Tick(engine.wallClock().utcMillis()) ...
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "standin/game_standin.h"
#include "standin/local_faults.h"
#include "standin/local_stakes.h"
#include "standin/local_table.h"

namespace standin {

struct LocalGameOptions {
  uint64_t seed = 1;
  std::vector<Fault> faults;
  TableTimes times;
  int computers = 0;  // at each new table; 0: two to six, by the seed
};

class LocalGameServer : public TableHost {
 public:
  LocalGameServer(LocalApi& bank, LocalGameOptions options);
  ~LocalGameServer() override;
  LocalGameServer(const LocalGameServer&) = delete;
  LocalGameServer& operator=(const LocalGameServer&) = delete;

  std::string address() const;
  // One per stake of LocalStakes(), in its order.
  std::vector<int32_t> ports() const;
  void Tick(int64_t now);
  GameTraffic traffic() const;

  // For tests: the table a player sits at or watches, if any.
  const LocalTable* tableOf(int64_t sessionId) const;

  // TableHost.
  void Reply(int64_t sessionId, int command, int code, const TableJson& parameter) override;
  void Event(int64_t sessionId, int code, const TableJson& parameter) override;
  void StageReached(const std::string& roomNo, const std::string& stage, int hand) override;
  LocalApi& Bank() override { return bank_; }

 private:
  struct Inbound {
    size_t stake;
    int conn;
    RecordedFrame frame;
  };
  struct Held {
    int64_t at;
    size_t stake;
    int conn;
    std::string bytes;
  };
  struct StakeServer {
    LocalStake spec;
    std::unique_ptr<GameStandin> server;
    std::vector<std::unique_ptr<LocalTable>> tables;
    std::map<int, int64_t> sessionOf;  // connection -> session, once it entered or rejoined
  };
  struct Route {
    size_t stake = 0;
    int conn = -1;
  };

  void Handle(size_t stake, int conn, const RecordedFrame& f, int64_t now);
  void Enter(size_t stake, int conn, int command, const TableJson& p, int64_t now);
  void Rejoin(size_t stake, int conn, const TableJson& p, int64_t now);
  void Bind(int64_t sessionId, size_t stake, int conn);
  void Send(size_t stake, int conn, int command, std::string bytes);
  void SendDirect(size_t stake, int conn, int command, int code, const TableJson& p);
  LocalTable* TableHolding(int64_t sessionId, size_t* stake = nullptr);
  void NoticeEndedConnections(int64_t now);

  LocalApi& bank_;
  LocalGameOptions options_;
  std::vector<StakeServer> stakes_;
  std::map<int64_t, Route> routes_;  // session -> its current connection
  uint64_t tables_ = 0;
  int64_t now_ = 0;
  std::vector<Held> held_;

  std::mutex mu_;
  std::vector<Inbound> inbox_;  // guarded by mu_
};

}  // namespace standin

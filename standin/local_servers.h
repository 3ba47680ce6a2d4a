#pragma once
// The embedded local default: the API, image and info hosts (LocalApi on one HTTP stand-in),
// the game server with a WebSocket server per stake, and the ladder channel, all on loopback
// and wired to each other (the server list names the game servers, the log-in answer the
// ladder, and both games move the accounts' chips).
//
// The game and ladder servers work in Tick, on the caller's clock (the client's device clock,
// in milliseconds), so that a runner can drive them in real time or as fast as it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "standin/http_standin.h"
#include "standin/local_api.h"
#include "standin/local_game_server.h"
#include "standin/local_ladder.h"

namespace standin {

struct LocalServersOptions {
  uint64_t seed = 1;
  std::vector<Fault> faults;
  LocalApiOptions api;
  TableTimes times;
  int computers = 0;  // at each new table; 0: two to six, by the seed
  LocalLadderOptions ladder;
};

class LocalServers {
 public:
  explicit LocalServers(LocalServersOptions options = {});
  ~LocalServers();
  LocalServers(const LocalServers&) = delete;
  LocalServers& operator=(const LocalServers&) = delete;

  std::string apiUrl() const { return http_.apiUrl(); }
  std::string imageUrl() const { return http_.imageUrl(); }
  std::string infoUrl() const { return http_.infoUrl(); }
  HttpStandin& http() { return http_; }
  LocalApi& api() { return api_; }
  LocalGameServer& game() { return *game_; }
  LocalLadder& ladder() { return *ladder_; }

  void Tick(int64_t now);
  // The game and ladder servers' messages together.
  GameTraffic traffic() const;

 private:
  HttpStandin http_;
  LocalApi api_;
  std::unique_ptr<LocalGameServer> game_;
  std::unique_ptr<LocalLadder> ladder_;
};

}  // namespace standin

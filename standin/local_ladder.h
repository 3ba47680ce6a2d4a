#pragma once
// The local ladder channel: a WebSocket server on loopback that runs ladder rounds on the
// clock it is ticked with. A round takes bets on the left ("L") or the right ("R") side until
// four seconds before its end, then draws the winning side; bets on it are paid twice over,
// and a round that has bets on one side only gives every bet back. Computer players bet while
// somebody is in the channel. Like the game server, frames are handled in Tick.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "standin/game_standin.h"

namespace standin {

class LocalApi;

struct LocalLadderOptions {
  uint64_t seed = 1;
  int64_t roundMs = 30000;  // from a round's start to its result
  int64_t closeMs = 4000;   // bets close this long before the result
  int64_t pauseMs = 14000;  // the result until the next round (the client's animations)
  size_t history = 10;      // results the join reply lists
};

class LocalLadder {
 public:
  LocalLadder(LocalApi& bank, LocalLadderOptions options);
  ~LocalLadder();
  LocalLadder(const LocalLadder&) = delete;
  LocalLadder& operator=(const LocalLadder&) = delete;

  std::string address() const { return server_.address(); }
  int32_t port() const { return server_.port(); }
  void Tick(int64_t now);
  GameTraffic traffic() const { return server_.traffic(); }
  int64_t roundNo() const { return gameNo_; }

 private:
  struct Bettor {
    std::string group;
    double total = 0;
    int count = 0;
  };
  struct Inbound {
    int conn;
    RecordedFrame frame;
  };

  void Handle(int conn, const RecordedFrame& f, int64_t now);
  void Join(int conn, const nlohmann::ordered_json& p, int64_t now);
  void PlaceBet(int conn, const nlohmann::ordered_json& p, int64_t now);
  void NewRound(int64_t now);
  void Draw(int64_t now);
  void ComputerBets(int64_t now);
  void SendTotals();
  void Send(int conn, int command, int code, const nlohmann::ordered_json& p);
  nlohmann::ordered_json Totals() const;

  LocalApi& bank_;
  LocalLadderOptions options_;
  std::mt19937_64 random_;
  GameStandin server_;
  std::map<int, int64_t> members_;  // connection -> session
  int64_t gameNo_ = 0;
  std::string status_ = "NON";
  int64_t start_ = 0, end_ = 0, nextRound_ = 0, nextComputerBet_ = 0;
  bool totalsChanged_ = false;
  std::map<int64_t, Bettor> bets_;  // this round's, by session (computer players included)
  std::deque<std::pair<int64_t, std::string>> history_;  // newest first

  std::mutex mu_;
  std::vector<Inbound> inbox_;  // guarded by mu_
};

}  // namespace standin

#pragma once
// One room of the local game server: its seats (the human players and two to six computer
// players), the spectators, and the hands it referees from the hand start to the result, on
// the clock the server is ticked with (milliseconds, the same scale as the clients' device
// clock). The table speaks through its host; it never touches a connection itself.
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "standin/domino_rules.h"
#include "standin/local_table_player.h"

namespace standin {

class LocalApi;
struct LocalAccount;

using TableJson = nlohmann::ordered_json;

// What a table needs from its server.
class TableHost {
 public:
  virtual ~TableHost() = default;
  // A reply to `sessionId`'s request, and an event (command 1020) to him.
  virtual void Reply(int64_t sessionId, int command, int code, const TableJson& parameter) = 0;
  virtual void Event(int64_t sessionId, int code, const TableJson& parameter) = 0;
  // The hand of `table` is about to announce `stage`; the server's fault switches act here.
  virtual void StageReached(const std::string& roomNo, const std::string& stage,
                            int handNumber) = 0;
  virtual LocalApi& Bank() = 0;
};

struct TableConfig {
  std::string roomNo;
  int size = 5;  // 5 or 7
  int stake = 100;
  double minCash = 0;
  std::string gsCode;
  int computers = 0;  // computer players; 0: two to six (as many as the seats leave), by the seed
};

// How long the clients take to show each part of a hand, so that no turn starts before the
// client can see it. Milliseconds.
struct TableTimes {
  int64_t firstHand = 3000;     // from the first two players to the first hand
  int64_t startShow = 2000;     // hand start until the first deal
  int64_t roomPotStart = 3500;  // and the room pot's start animation on top
  int64_t tileDeal = 150;       // one tile to one seat
  int64_t afterDeal = 800;
  int64_t turn = 8500;       // as the clients count it
  int64_t turnGrace = 1500;  // before the server acts for a human
  int64_t betShow = 400;     // a bet until the next turn begins
  int64_t roundPause = 800;  // last bet of a round until the next stage
  int64_t arrange = 5000;    // the arrangement countdown
  int64_t arrangeGrace = 3000;
  int64_t resultBase = 6500;  // the result show without its pots
  int64_t perPot = 3000;
  int64_t roomPotWin = 9000;
  int64_t reseat = 20000;  // a player who lost his connection keeps his seat this long
};

class LocalTable {
 public:
  LocalTable(TableConfig config, TableHost& host, uint64_t seed, TableTimes times = {});
  ~LocalTable();
  LocalTable(const LocalTable&) = delete;
  LocalTable& operator=(const LocalTable&) = delete;

  const TableConfig& config() const { return config_; }
  const std::string& stage() const { return stage_; }
  int handNumber() const { return hands_; }
  bool hasSeatFor(int64_t sessionId) const;
  bool hasFreeSeat() const;
  // No human is at the table or watching it.
  bool abandoned() const;
  bool holds(int64_t sessionId) const;  // seated or watching
  std::vector<int64_t> humans() const;

  // A human enters (request 1006 or 1004 with automatic buy-in): seated when a seat is free,
  // else watching. Sends the entry reply with `command`.
  void Enter(int64_t sessionId, int command, int64_t now);
  // A request of a human at this table.
  void Request(int64_t sessionId, int command, const TableJson& p, int64_t now);
  // The human's connection ended, or a new one took it up (request 1011).
  void Disconnected(int64_t sessionId, int64_t now);
  void Rejoin(int64_t sessionId, int64_t now);
  // Leaves the table for good (request 1007, or going to another table).
  void Leave(int64_t sessionId, int64_t now);
  void Tick(int64_t now);

 private:
  // Seating (local_table.cpp).
  Player* Find(int64_t sessionId);
  int FreeSeat();
  void Seat(int index, Player p, int64_t now);
  void Unseat(int index, int64_t now);
  void Broadcast(int code, const TableJson& p, int64_t except = 0);
  void SitDown(int64_t sessionId, const TableJson& p, int64_t now);
  void StandUp(int64_t sessionId, int64_t now);
  void Emoticon(int64_t sessionId, const TableJson& p, int64_t now);
  void Pay(Player& p, double amount);
  Player ComputerPlayer();
  static Player HumanPlayer(const LocalAccount& account);
  void TopUp(Player& p, int64_t now);
  // The snapshots (local_table_frames.cpp).
  void RoomJson(TableJson& into, int64_t now) const;
  TableJson EntryReply(int64_t now) const;
  TableJson RebuildReply(const Player& me, int64_t now) const;
  TableJson GameJson(bool withTurn, int64_t now) const;
  TableJson PlayerEntry(const Player& p, bool withBet) const;
  TableJson BetObject(const Player& p) const;
  TableJson HandPlayers() const;

  // The hand (local_table_hand.cpp).
  bool CanStartHand() const;
  void StartHand(int64_t now);
  void Deal(int tiles, int64_t now);
  void StartRound(int64_t now);
  void NextTurn(int from, int64_t now);
  void Bet(int seat, std::string status, double amount, int64_t now, bool reply);
  void HumanBet(int64_t sessionId, const TableJson& p, int64_t now);
  // Folds a player who leaves the hand out of turn.
  void ForceFold(int seat, int64_t now);
  void TimeOut(int seat, int64_t now);
  void ComputerTurn(int seat, int64_t now);
  void RoundOver(int64_t now);
  int LiveCount() const;
  int ActiveCount() const;  // live and not all-in
  double MaxTotal() const;
  TableJson TurnFrame(const std::string& stage) const;
  TableJson BetFrame(const Player& p, bool forReply) const;

  // The end of the hand (local_table_result.cpp).
  void PreEnd(int64_t now);
  void Submit(int64_t sessionId, const TableJson& p, int64_t now);
  void Result(int64_t now);
  void EndHand(int64_t now);
  bool MissionMet(const HandValue& v) const;
  void ChooseMission();

  TableConfig config_;
  TableHost& host_;
  TableTimes times_;
  std::mt19937_64 random_;
  std::vector<std::optional<Player>> seats_;
  std::vector<int64_t> spectators_;
  int64_t nextComputerId_;

  // The hand.
  std::string stage_ = "NON";
  std::string gameNo_;
  int hands_ = 0;
  int dealer_ = -1;
  std::vector<Tile> deck_;
  int64_t nextAt_ = 0;  // when the hand's next step is due; 0 none
  std::function<void(int64_t)> next_;
  int turn_ = -1;  // server seat whose turn it is
  int64_t turnStart_ = 0;
  int64_t turnDeadline_ = 0;
  int64_t computerActsAt_ = 0;
  std::vector<bool> toAct_;
  bool roundOpened_ = false;  // someone has bet or checked in this round
  int64_t stageEndTime_ = 0;

  // The room pot.
  double roomPotTarget_ = 0;
  double roomPotTotal_ = 0;
  bool roomPotLive_ = false;
  bool roomPotStarting_ = false;
  std::string missionType_, missionGubun_;
  int missionValue_ = 0;
};

}  // namespace standin

#pragma once
// What a bet reply or bet event says: the hand it belongs to, the pot, whose turn it is now,
// and the bet just made (when there is one).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class GameManager;
class PlayerData;

struct BetReport {
  std::string roomNo;
  std::string gameNo;
  std::string stage;
  double totalBetAmt = 0;
  int64_t betPlayer = 0;
  int64_t betStartTime = 0;
  int64_t betCurTime = 0;

  bool hasBet = false;
  int64_t sessionId = 0;
  std::string betStatus;
  double betAmt = 0;
  double cashAmt = 0;
  double bettorTotalBetAmt = 0;
  double stageBetAmt = 0;

  static BetReport Read(const nlohmann::json& p);
  // Whether it belongs to the table's room, hand and stage.
  bool IsFor(const GameManager& gm) const;
};

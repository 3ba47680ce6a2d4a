#pragma once
// One hand's entry of the table's history: the winners with what they won, then the losers
// with what they bet, then a dashed line.
#include <cstdint>
#include <string>
#include <vector>

class PlayerData;

// What the history shows of one seat after a result.
struct HistorySeat {
  int64_t sessionId = 0;
  std::string playerType;
  std::string userNic;
  std::string rank;
  int32_t leftSum = 0;
  int32_t rightSum = 0;
  double playerTotalBetAmt = 0;
  double playerWinAmt = 0;
  double playerWinDealerAmt = 0;
  double playerGetRoomPotAmt = 0;
  double playerRoomPotAmt = 0;
  double playerBackPotAmt = 0;
  bool isFirstWinGroup = false;
};

// The seat's result as the result handler left it, the bet returned from a side pot included.
HistorySeat HistorySeatOf(const PlayerData& seat);

struct HistoryEntryText {
  std::string text;
  bool roomPotWon = false;  // some listed winner took a room pot
};

// The entry of one hand, seats in seat order.
HistoryEntryText HistoryEntry(const std::vector<HistorySeat>& seats);

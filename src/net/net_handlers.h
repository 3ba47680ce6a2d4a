#pragma once
// The handlers the dispatcher starts, one slot per handler named in its tables. The table's
// and the ladder's message handlers fill their slots when they are set up; an empty slot drops
// its frames, except that a hand-stage event without a handler opens the table queue's gate
// again so that the queue never stalls.
//
//   nm->handlers.GameStart = [table](int32_t code, std::string parameter) {
//     return table->GameStart(code, std::move(parameter));
//   };
#include <cstdint>
#include <functional>
#include <string>

#include "engine/task.h"

// Starts a handler's task for a frame's `code` and `parameter` ("" when absent).
using NetHandler = std::function<eng::Task(int32_t code, std::string parameter)>;

struct NetHandlers {
  // Replies at the table (outside mini-game mode), by command.
  NetHandler StandChairRecive;              // 1002
  NetHandler SitChairRecive;                // 1003
  NetHandler InviteEnterRoomRecive;         // 1004
  NetHandler EnterRoomRecive;               // 1006
  NetHandler ExitRoomRecive;                // 1007
  NetHandler PlayerTypeChangeRecive;        // 1008
  NetHandler BettingRecive;                 // 1009
  NetHandler SubMissionCardRecive;          // 1010
  NetHandler ReconnectRoomRecive;           // 1011
  NetHandler SendMyMessageRecive;           // 1012
  NetHandler ReciveGameStartMessageRecive;  // 1014
  NetHandler ReconnectRoomDataRecieve;      // 1015

  // Table events (command 1020), by code.
  NetHandler AnotherEnterRoom;         // 1025
  NetHandler AnotherExitRoom;          // 1026
  NetHandler AnotherDeleteRoom;        // 1027
  NetHandler AnotherCloseSocket;       // 1029
  NetHandler AnotherReconnect;         // 1030
  NetHandler GameStart;                // 1031
  NetHandler GameThreeStage;           // 1032
  NetHandler GameFourStage;            // 1033
  NetHandler AnotherBetting;           // 1034
  NetHandler GamePreEnd;               // 1035
  NetHandler AnotherSubmissionCard;    // 1036
  NetHandler GameEnd;                  // 1037
  NetHandler AnotherAuthError;         // 1038
  NetHandler AnotherPlayerTypeChange;  // 1040
  NetHandler AnotherSendMessage;       // 1041
  NetHandler AnotherStandUpChair;      // 1042
  NetHandler AnotherSitChair;          // 1043
  NetHandler AnotherAutoBuyIn;         // 1044

  // Ladder replies and events (mini-game mode), by command.
  NetHandler EnterMGChannelRecive;  // 1001
  NetHandler BettingMGRecive;       // 1002
  NetHandler ExitMGChannelRecive;   // 1003
  NetHandler MiniGameRecive;        // 1020
};

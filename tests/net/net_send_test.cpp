// The outgoing frames and what happens to a frame without a usable socket.
#include <gtest/gtest.h>

#include "app/user_data.h"
#include "testsupport/net_world.h"

namespace {

using namespace std::chrono_literals;
using zbtest::NetWorld;

TEST(NetSend, AFrameIsBinaryUtf8WithCommandThenTheParameterInTheSendersOrder) {
  NetWorld w;
  ASSERT_TRUE(w.connectInLobby());
  nlohmann::ordered_json emot;
  emot["type"] = "E";
  emot["emotIdx"] = 3;
  // Too large for 32 bits, so a narrowed id would show in the raw text below.
  emot["toSessionId"] = int64_t{8000000000};
  EXPECT_TRUE(w.nm->dataSerialize(1012, emot));  // it went out
  nlohmann::ordered_json entry;
  entry["userNic"] = "Dédé 🂡";
  entry["size"] = 5;
  entry["pwd"] = "";
  w.nm->dataSerialize(1006, entry);
  // Three frames, because the heartbeat sent at the open comes on top of the two from this test.
  // Heartbeats are then filtered out, so their number and place do not matter.
  ASSERT_TRUE(w.server.WaitForFrames(0, 3, 5s));
  std::vector<standin::RecordedFrame> mine;
  for (auto& f : w.server.frames(0))
    if (f.command != 2001) mine.push_back(f);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_TRUE(mine[0].binary);
  EXPECT_EQ(mine[0].keys, (std::vector<std::string>{"command", "parameter"}));
  EXPECT_EQ(
      mine[0].raw,
      R"({"command":1012,"parameter":"{\"type\":\"E\",\"emotIdx\":3,\"toSessionId\":8000000000}"})");
  EXPECT_EQ(mine[1].parameterKeys, (std::vector<std::string>{"userNic", "size", "pwd"}));
  EXPECT_EQ(mine[1].parameterJson["userNic"], "Dédé 🂡");
}

TEST(NetSend, RequestsWithoutASocketAreDroppedAnd1008ResetsTheTablesStage) {
  NetWorld w;
  w.h.loadScene("InGame");
  w.h.step();
  w.nm->gameManager = w.table();
  w.table()->stage = "FOR";
  // The pair shows that the reset belongs to 1008: a dropped 1009 leaves the stage at FOR, a
  // dropped 1008 sets it to NON.
  EXPECT_FALSE(w.nm->dataSerialize(1009, {{"k", 1}}));  // the sender learns it was dropped
  EXPECT_EQ(w.table()->stage, "FOR");
  EXPECT_FALSE(w.nm->dataSerialize(1008, {{"playerType", "WAT"}}));
  EXPECT_EQ(w.table()->stage, "NON");
  w.h.step(3);
  EXPECT_EQ(w.sockets.socketsMade(), 0);
  EXPECT_TRUE(w.loading.sceneChanges.empty());
}

TEST(NetSend, ASocketThatIsNotOpenDropsFramesAtTheTableAndLeavesTheServerElsewhere) {
  struct Case {
    std::string scene;
    bool duplicate;
    bool leaves;
  };
  // At the table the frame is only dropped, in the lobby the player also leaves the server, and
  // with a duplicate log-in already flagged the lobby stays as it is too.
  for (const Case& c :
       {Case{"InGame", false, false}, Case{"Lobby", false, true}, Case{"Lobby", true, false}}) {
    NetWorld w;
    w.h.loadScene(c.scene);
    w.h.step();
    UserData::Instance()->isDuplicate = c.duplicate;
    // The server takes the connection but never answers the handshake, which holds the socket in
    // Connecting for the whole case.
    w.server.SetHandshakeDelay(standin::GameStandin::kNever);
    w.startToServer();
    // The server must have the connection before the frame is tried, or there would be nothing
    // whose end could be awaited in the leaving case.
    ASSERT_TRUE(w.server.WaitForConnections(1, 5s));
    w.nm->isMGStart = true;  // cleared when the player leaves the server
    EXPECT_FALSE(w.nm->dataSerialize(1007, {{"k", 1}}));
    w.h.step(2);
    EXPECT_EQ(!w.nm->isMGStart, c.leaves) << c.scene << " " << c.duplicate;
    if (c.leaves) {
      EXPECT_TRUE(w.server.WaitForEnded(0, 5s)) << c.scene;  // the leave closed the socket
    } else {
      ASSERT_NE(w.nm->ws, nullptr);
      EXPECT_EQ(w.nm->ws->state(), platform::WebSocketState::Connecting);
    }
    EXPECT_TRUE(w.sockets.sent().empty());
  }
}

}  // namespace

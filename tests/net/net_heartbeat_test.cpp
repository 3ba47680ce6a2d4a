// The heartbeat and its reply.
#include <gtest/gtest.h>

#include "testsupport/net_world.h"

namespace {

using namespace std::chrono_literals;
using zbtest::NetWorld;

// Takes the times from the recorder of sent bytes rather than from the server, so they are engine
// times and can be compared to a billionth of a second.
std::vector<double> HeartbeatTimes(const zbtest::SocketRecorder& r) {
  std::vector<double> out;
  for (const auto& s : r.sent())
    if (s.bytes.find("\"command\":2001") != std::string::npos) out.push_back(s.time);
  return out;
}

TEST(NetHeartbeat, GoesOutEveryThreeSecondsFromTheOpenAndStopsAfterAClose) {
  NetWorld w;
  ASSERT_TRUE(w.connectInLobby());
  const double opened = w.h.engine().time().time();
  // Seven seconds hold the beats at 0, 3 and 6 s after the open; the fourth would come at 9 s.
  w.h.stepSeconds(7);
  std::vector<double> t = HeartbeatTimes(w.sockets);
  ASSERT_EQ(t.size(), 3u);
  // The first beat leaves in the frame in which the open event is handled.
  EXPECT_NEAR(t[0], opened, 1e-9);
  EXPECT_NEAR(t[1] - t[0], 3.0, 1e-9);
  EXPECT_NEAR(t[2] - t[0], 6.0, 1e-9);
  ASSERT_TRUE(w.server.WaitForFrames(0, 3, 5s));
  for (const auto& f : w.server.frames(0))
    if (f.command == 2001) {
      EXPECT_EQ(f.keys, (std::vector<std::string>{"command", "parameter"}));
      EXPECT_EQ(f.parameter, R"({"sessionId":4242})");
    }

  w.server.Close(0, 1000);
  ASSERT_TRUE(w.sockets.WaitForEnds(1, 5s));
  ASSERT_TRUE(w.pump([&] { return !w.nm->_isConnecting; }));
  // Long enough for three more beats, so the count staying at 3 shows that the loop really ended.
  w.h.stepSeconds(10);
  EXPECT_EQ(HeartbeatTimes(w.sockets).size(), 3u);
  EXPECT_FALSE(w.nm->heartbeatCor.running());
}

TEST(NetHeartbeat, AReplyWithCodeMinusOneClosesTheSocketAndOthersChangeNothing) {
  NetWorld w;
  ASSERT_TRUE(w.connectInLobby());
  w.server.Push(0, standin::ServerFrame(2001, 0, nullptr));
  w.server.Push(0, standin::ServerFrame(2001, 5, nullptr));
  // The codes 0 and 5 come first on the same connection, so the close further down can only be put
  // down to -1.
  w.h.step(5);
  EXPECT_TRUE(w.server.isOpen(0));
  w.server.Push(0, standin::ServerFrame(2001, -1, nullptr));
  ASSERT_TRUE(w.pump([&] { return w.nm->ws == nullptr; }));
  ASSERT_TRUE(w.server.WaitForEnded(0, 5s));
  // Code 1000 is the normal closure of the WebSocket protocol: the client closes in an orderly way
  // instead of cutting the connection.
  EXPECT_EQ(w.server.clientCloseCode(0), 1000);
  // A drop in the lobby only turns the spinner off.
  w.h.stepSeconds(5);
  EXPECT_EQ(w.sockets.socketsMade(), 1);
  EXPECT_FALSE(w.loading.spinner);
}

}  // namespace

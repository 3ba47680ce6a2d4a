// Opening the game-server connection: networkStart, WebSocketConnect and the socket events.
#include <gtest/gtest.h>

#include "app/user_data.h"
#include "testsupport/net_world.h"

namespace {

using namespace std::chrono_literals;
using zbtest::NetWorld;

// Checks how NetworkManager opens, abandons and closes its game-server socket. A typical test
// loads a scene, starts a connection and pumps frames until a flag or a recorded call shows the
// result. It then compares the guards isNetworkCall, isNetworkStarting and isSocketConnecting with
// the state in ws and _isConnecting. The last test replaces the real sockets with ManualSockets,
// so that it can raise the events of two sockets in an order of its own.
TEST(NetConnect, OpenInTheLobbyRecordsTheServerAndEntersARoomOnce) {
  NetWorld w;
  w.nm->curSize = 7;
  w.nm->curGsAddr = "";
  ASSERT_TRUE(w.connectInLobby());
  EXPECT_EQ(w.sockets.urls(),
            std::vector<std::string>{w.server.address() + ":" + std::to_string(w.server.port())});
  EXPECT_EQ(w.nm->curGsAddr, w.server.address());
  EXPECT_EQ(w.nm->curGsPort, w.server.port());
  EXPECT_TRUE(w.nm->isDataGet);
  EXPECT_FALSE(w.nm->isNetworkStarting);
  // Five more frames give a second room entry the chance to show; the count must stay at one.
  w.h.step(5);
  ASSERT_EQ(w.lobby()->enterRoomCalls.size(), 1u);
  const auto& call = w.lobby()->enterRoomCalls[0];
  EXPECT_EQ(call.size, 7);
  EXPECT_EQ(call.autoBuyIn, "Y");
  EXPECT_EQ(call.cardType, "");
  EXPECT_EQ(call.pwd, "");
  EXPECT_TRUE(w.nm->recieveMessageCor.running());
  EXPECT_TRUE(w.nm->heartbeatCor.running());
  EXPECT_TRUE(w.nm->disconnectCheckCor.running());
  EXPECT_FALSE(w.nm->isNetworkCall);
  EXPECT_FALSE(w.nm->isSocketConnecting);
  EXPECT_FALSE(w.loading.spinner);
  // The first switch was on and the last state is off, so the spinner covered the connection
  // attempt.
  EXPECT_EQ(w.loading.spinnerCalls.front(), true);
}

TEST(NetConnect, AnInvitationEntersItsRoomOrIsRejectedWithoutARoomNumber) {
  {
    NetWorld w;
    w.h.loadScene("Lobby");
    w.h.step();
    w.lobby()->isInvite = true;
    w.lobby()->inviteRoomNo = "R-9";
    w.startToServer();
    ASSERT_TRUE(w.pump([&] { return !w.lobby()->inviteEnterCalls.empty(); }));
    EXPECT_EQ(w.lobby()->inviteEnterCalls, std::vector<std::string>{"R-9"});
    EXPECT_TRUE(w.lobby()->enterRoomCalls.empty());
  }
  {
    NetWorld w;
    w.h.loadScene("Lobby");
    w.h.step();
    w.lobby()->isInvite = true;
    // inviteRoomNo is left unset here, which turns the same invitation into a rejection.
    w.startToServer();
    ASSERT_TRUE(w.pump([&] { return w.lobby()->inviteRejects == 1; }));
    EXPECT_TRUE(w.lobby()->inviteEnterCalls.empty());
    EXPECT_TRUE(w.server.WaitForEnded(0, 5s));  // the socket was closed
  }
}

TEST(NetConnect, AnEmptyAddressOrAPortBelowOneAttemptsNothing) {
  struct Case {
    std::string address;
    int32_t port;
  };
  // Each case breaks one condition only: an empty address with a usable port, then a usable
  // address with port 0 and with -5.
  for (const Case& c : {Case{"", 9000}, Case{"ws://127.0.0.1", 0}, Case{"ws://127.0.0.1", -5}}) {
    NetWorld w;
    w.h.loadScene("Lobby");
    // Raised beforehand so that the check below proves that the refused start lowers it.
    w.nm->isNetworkCall = true;
    w.start(c.address, c.port);
    w.h.step(3);
    EXPECT_EQ(w.sockets.socketsMade(), 0) << c.address << ":" << c.port;
    // Exactly one switch, to off: the spinner is never shown for a start that attempts nothing.
    EXPECT_EQ(w.loading.spinnerCalls, std::vector<bool>{false});
    EXPECT_FALSE(w.nm->isNetworkCall);
    EXPECT_FALSE(w.nm->isNetworkStarting);
  }
}

TEST(NetConnect, AConnectErrorBeforeOpenLeavesTheServerWithTheSpinnerOff) {
  NetWorld w;
  w.h.loadScene("Lobby");
  w.nm->isMGStart = true;  // a failed ladder connection also ends mini-game mode
  w.server.SetRefuseNew(true);
  w.startToServer();
  ASSERT_TRUE(w.pump([&] { return !w.nm->networkStartCor.running(); }));
  // One socket made means that the connection was tried and that the error did not lead to a
  // second try.
  EXPECT_EQ(w.sockets.socketsMade(), 1);
  EXPECT_EQ(w.nm->ws, nullptr);
  EXPECT_FALSE(w.nm->_isConnecting);
  EXPECT_FALSE(w.nm->isNetworkStarting);
  EXPECT_FALSE(w.nm->isMGStart);  // CloseSocketProgress ran
  EXPECT_FALSE(w.loading.spinner);
  EXPECT_FALSE(w.nm->isNetworkCall);
  EXPECT_TRUE(w.lobby()->enterRoomCalls.empty());
  EXPECT_TRUE(w.loading.sceneChanges.empty());  // from the lobby nothing more happens
}

TEST(NetConnect, MiniGameModeKeepsTheTableChoiceAndJoinsTheLadderAfterItsRanking) {
  NetWorld w;
  w.h.loadScene("Lobby");
  w.h.step();
  w.nm->ladderGame = w.ladder();
  // A table server chosen earlier; connecting to the ladder must not overwrite it as a lobby
  // connection does.
  w.nm->curGsAddr = "wss://table.example";
  w.nm->curGsPort = 443;
  w.nm->isMGStart = true;
  w.startToServer();
  ASSERT_TRUE(w.pump([&] { return w.ladder()->enterMGChannelCalls == 1; }));
  EXPECT_EQ(w.nm->curGsAddr, "wss://table.example");
  EXPECT_EQ(w.nm->curGsPort, 443);
  EXPECT_EQ(w.ladder()->rankingsDone, 1);
  // The number of channel entries at the moment the ranking finished. Zero proves the order, which
  // the two totals alone would not.
  EXPECT_EQ(w.ladder()->enterCallsWhenRankingDone, 0);  // the channel is joined after it
  EXPECT_TRUE(w.lobby()->enterRoomCalls.empty());
}

TEST(NetConnect, AConnectWithoutAFirstEventFor10SecondsGivesUp) {
  NetWorld w;
  w.h.loadScene("Lobby");
  w.nm->isMGStart = true;
  // The server accepts the connection but never completes the handshake, so neither an open nor an
  // error event arrives and only the client's own time limit can end the wait.
  w.server.SetHandshakeDelay(standin::GameStandin::kNever);
  w.startToServer();
  ASSERT_TRUE(w.server.WaitForConnections(1, 5s));
  // The two steps bracket the limit: at 9.9 s the attempt still stands, and at 9.9 + 0.2 = 10.1 s
  // it has been given up.
  w.h.stepSeconds(9.9);
  EXPECT_TRUE(w.nm->isSocketConnecting);
  EXPECT_NE(w.nm->ws, nullptr);
  w.h.stepSeconds(0.2);
  EXPECT_EQ(w.nm->ws, nullptr);
  EXPECT_FALSE(w.nm->isSocketConnecting);
  EXPECT_FALSE(w.nm->isNetworkStarting);
  EXPECT_FALSE(w.nm->isNetworkCall);
  EXPECT_FALSE(w.nm->isMGStart);  // the failed-connect path
  EXPECT_FALSE(w.loading.spinner);
  EXPECT_TRUE(w.server.WaitForEnded(0, 5s));
}

TEST(NetConnect, AStoppedStartReleasesItsGuardsAndClosesItsSocket) {
  NetWorld w;
  w.h.loadScene("Lobby");
  w.server.SetHandshakeDelay(standin::GameStandin::kNever);
  w.startToServer();
  ASSERT_TRUE(w.server.WaitForConnections(1, 5s));
  w.h.step(3);
  ASSERT_TRUE(w.nm->isNetworkCall);
  ASSERT_TRUE(w.nm->isSocketConnecting);
  // No frame is stepped before the next two checks, so the guards must be released by the stop
  // itself and not by later code of the coroutine.
  w.nm->StopCoroutine(w.nm->networkStartCor);
  EXPECT_FALSE(w.nm->isNetworkCall);
  EXPECT_FALSE(w.nm->isSocketConnecting);
  EXPECT_TRUE(w.server.WaitForEnded(0, 5s));

  // While the old socket has not reported its end, a start only closes it.
  w.server.SetHandshakeDelay(0ms);
  // Whether the closing socket has already reported its end depends on real time, so this part
  // runs only if it has not. The pump below brings both cases to the same state.
  if (w.nm->ws) {
    w.startToServer();
    EXPECT_EQ(w.sockets.socketsMade(), 1);
    EXPECT_FALSE(w.nm->isNetworkCall);
  }
  ASSERT_TRUE(w.pump([&] { return w.nm->ws == nullptr; }));
  w.startToServer();
  ASSERT_TRUE(w.pump([&] { return w.nm->_isConnecting; }));
  // The second socket is made only by the start that found ws empty.
  EXPECT_EQ(w.sockets.socketsMade(), 2);
}

TEST(NetConnect, AStartInTheLobbyWhileConnectedOnlyClosesTheSocket) {
  NetWorld w;
  ASSERT_TRUE(w.connectInLobby());
  w.startToServer();
  EXPECT_TRUE(w.server.WaitForEnded(0, 5s));
  ASSERT_TRUE(w.pump([&] { return !w.nm->_isConnecting; }));
  // Thirty frames leave room for an unwanted reconnect, which would raise the socket count to two.
  w.h.step(30);
  EXPECT_EQ(w.sockets.socketsMade(), 1);
}

TEST(NetConnect, LobbyArrivalClearsTheConnectionFlagsAndClosesTheSocket) {
  NetWorld w;
  ASSERT_TRUE(w.connectInLobby());
  // A finished connection leaves these flags false, so they are raised by hand to make each
  // clearing visible.
  w.nm->isSocketConnecting = true;
  w.nm->isNetworkCall = true;
  w.nm->_isRoomExitProgress = true;
  w.nm->OnLobbyArrival();
  EXPECT_FALSE(w.nm->_isConnecting);
  EXPECT_FALSE(w.nm->isSocketConnecting);
  EXPECT_FALSE(w.nm->isNetworkCall);
  EXPECT_FALSE(w.nm->isNetworkStarting);
  EXPECT_FALSE(w.nm->_isRoomExitProgress);
  EXPECT_TRUE(w.server.WaitForEnded(0, 5s));
  // 1000 is the WebSocket code for a normal closure.
  EXPECT_EQ(w.server.clientCloseCode(0), 1000);
}

// Sockets whose events the test raises by hand, to order them as a slow thread might.
struct ManualSockets {
  // Only holds a state. Connect raises no event and Close changes nothing, so an event happens
  // only when the test calls it.
  struct Socket : platform::WebSocket {
    platform::WebSocketState st = platform::WebSocketState::Idle;
    void Connect() override { st = platform::WebSocketState::Connecting; }
    void Send(std::string) override {}
    void Close(int) override {}
    platform::WebSocketState state() const override { return st; }
  };
  // One entry for each socket in the order of creation. The callbacks are kept apart from the
  // sockets, so they can be raised after the manager has dropped theirs.
  std::vector<platform::WebSocketEvents> events;
  // Not owned: the factory hands the socket to its caller, and this pointer is valid only while
  // the caller keeps it.
  Socket* last = nullptr;
  platform::WebSocketFactory factory() {
    return [this](const std::string&, platform::WebSocketEvents ev) {
      auto s = std::make_unique<Socket>();
      events.push_back(std::move(ev));
      last = s.get();
      return s;
    };
  }
};

TEST(NetConnect, EventsOfAnOlderSocketAreIgnored) {
  NetWorld w;
  ManualSockets manual;
  w.nm->socketFactory = manual.factory();
  w.h.loadScene("Login");
  auto* table = w.h.engine().CreateObject("GameManager")->AddComponent<zbtest::FakeTable>();
  w.nm->gameManager = table;
  // The first socket never opens and is given up after 10 s.
  w.start("ws://127.0.0.1", 9);
  w.h.stepSeconds(10.1);
  ASSERT_EQ(manual.events.size(), 1u);
  ASSERT_EQ(w.nm->ws, nullptr);
  EXPECT_EQ(table->tmpStage, "THE");
  // The second one opens.
  w.start("ws://127.0.0.1", 9);
  ASSERT_EQ(manual.events.size(), 2u);
  // The state is set before the event is raised, so code that asks state() from within onOpen sees
  // an open socket.
  manual.last->st = platform::WebSocketState::Open;
  manual.events[1].onOpen();
  w.h.step(2);
  ASSERT_TRUE(w.nm->_isConnecting);
  // The first one's late events change nothing.
  table->stage = "FOR";
  manual.events[0].onOpen();
  manual.events[0].onMessage(R"({"command":1011,"code":0,"parameter":"x"})");
  manual.events[0].onClose(1000);
  w.h.step(2);
  EXPECT_TRUE(w.nm->_isConnecting);
  EXPECT_NE(w.nm->ws, nullptr);
  // stage is now "FOR", so an unchanged "THE" shows that the old socket's close did not save the
  // stage, as the current socket's close does below.
  EXPECT_EQ(table->tmpStage, "THE");
  EXPECT_EQ(w.nm->reciveByte.Count(), 0u);
  // The current socket's close still counts.
  manual.events[1].onClose(1000);
  w.h.step();
  EXPECT_FALSE(w.nm->_isConnecting);
  EXPECT_EQ(w.nm->ws, nullptr);
  EXPECT_EQ(table->tmpStage, "FOR");
}

}  // namespace

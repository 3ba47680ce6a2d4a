// The Beast WebSocket client against the stand-in game server on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/websocket_client.h"
#include "standin/game_standin.h"

namespace {

using namespace std::chrono_literals;

// Collects one socket's events, as raised on its I/O thread.
struct Events {
  // Held by note() while it writes and by the waits while they test their predicate, since events
  // arrive on the socket's thread and not on the test's.
  std::mutex mu;
  std::condition_variable cv;
  int opens = 0;
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<int> closes;
  // Gains one entry per event, whatever its kind, so a test can check that none was raised on its
  // own thread.
  std::vector<std::thread::id> threads;

  // The handlers capture this, so the collector must outlive the socket that calls them. The tests
  // declare it before the socket, which is therefore destroyed first.
  platform::WebSocketEvents make() {
    platform::WebSocketEvents e;
    e.onOpen = [this] { note([&] { ++opens; }); };
    e.onMessage = [this](std::string m) { note([&] { messages.push_back(m); }); };
    e.onError = [this](std::string m) { note([&] { errors.push_back(m); }); };
    e.onClose = [this](int c) { note([&] { closes.push_back(c); }); };
    return e;
  }
  // Runs f under the lock and notifies after releasing it, so a woken waiter can take the mutex at
  // once.
  template <class F>
  void note(F f) {
    {
      std::lock_guard<std::mutex> lock(mu);
      f();
      threads.push_back(std::this_thread::get_id());
    }
    cv.notify_all();
  }
  // The predicate runs with mu held, so it must not call ends(), which would lock the same mutex
  // again. Returns false if the predicate is still false when the time is up.
  template <class P>
  bool waitFor(P pred, std::chrono::milliseconds t = 5s) {
    std::unique_lock<std::mutex> lock(mu);
    return cv.wait_for(lock, t, pred);
  }
  // An error or a close also ends the wait, so a refused connection gives false promptly instead
  // of using up the five seconds.
  bool waitOpen() {
    return waitFor([&] { return opens > 0 || !errors.empty() || !closes.empty(); }) && opens > 0;
  }
  bool waitEnd() {
    return waitFor([&] { return !errors.empty() || !closes.empty(); });
  }
  // Adds both kinds of ending, because a socket should finish with either one error or one close;
  // a sum of 2 would mean it was reported twice.
  int ends() {
    std::lock_guard<std::mutex> lock(mu);
    return static_cast<int>(errors.size() + closes.size());
  }
};

std::string Url(const standin::GameStandin& s, const std::string& address = "") {
  return (address.empty() ? s.address() : address) + ":" + std::to_string(s.port());
}

TEST(WebSocketClient, PlainWsOnlyToThisMachineAndOnlyWsSchemes) {
  // Covers plain ws to another machine, a wrong scheme, no scheme, no host and an empty string.
  // The factory still returns a socket for these; the refusal comes as one error event after
  // Connect().
  for (const char* url : {"ws://192.0.2.10:9000", "ws://example.invalid:80", "http://127.0.0.1:80",
                          "127.0.0.1:80", "ws://:80", ""}) {
    Events ev;
    auto ws = platform::MakeBeastWebSocket(url, ev.make());
    ws->Connect();
    ASSERT_TRUE(ev.waitEnd()) << url;
    EXPECT_EQ(ev.opens, 0) << url;
    EXPECT_EQ(ev.errors.size(), 1u) << url;
    EXPECT_EQ(ws->state(), platform::WebSocketState::Closed) << url;
  }
}

TEST(WebSocketClient, SendsBinaryInOrderAndRaisesEventsOnItsOwnThread) {
  standin::GameStandin server;
  // The rule returns frames with command 7 unchanged, so the last message sent below comes back
  // and also proves the receiving direction.
  server.SetRule(7,
                 [](const standin::RecordedFrame& f) { return std::vector<std::string>{f.raw}; });
  Events ev;
  auto ws = platform::MakeBeastWebSocket(Url(server), ev.make());
  ws->Connect();
  EXPECT_EQ(ws->state(), platform::WebSocketState::Connecting);
  ASSERT_TRUE(ev.waitOpen());
  EXPECT_EQ(ws->state(), platform::WebSocketState::Open);
  for (int i = 0; i < 200; ++i) ws->Send("{\"command\":" + std::to_string(1000 + i) + "}");
  ws->Send(R"({"command":7,"echo":"ü"})");
  // 200 numbered frames and the one to be echoed make 201.
  ASSERT_TRUE(server.WaitForFrames(0, 201, 5s));
  auto frames = server.frames(0);
  for (int i = 0; i < 200; ++i) {
    // Frame 0 must carry 1000 and frame 199 must carry 1199; a lost or swapped frame breaks the
    // match.
    EXPECT_EQ(frames[i].command, 1000 + i);
    EXPECT_TRUE(frames[i].binary);
  }
  ASSERT_TRUE(ev.waitFor([&] { return !ev.messages.empty(); }));
  EXPECT_EQ(ev.messages[0], R"({"command":7,"echo":"ü"})");
  for (auto id : ev.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(WebSocketClient, CloseSendsItsCodeAndEndsWithOneCloseEvent) {
  standin::GameStandin server;
  Events ev;
  auto ws = platform::MakeBeastWebSocket(Url(server), ev.make());
  ws->Connect();
  ASSERT_TRUE(ev.waitOpen());
  ws->Close(4000);
  ASSERT_TRUE(ev.waitEnd());
  ASSERT_TRUE(server.WaitForEnded(0, 5s));
  EXPECT_EQ(server.clientCloseCode(0), 4000);
  EXPECT_EQ(ev.closes, std::vector<int>{4000});
  // The streamed errors[0] is evaluated only when the expectation fails, and then the vector has
  // an element.
  EXPECT_TRUE(ev.errors.empty()) << ev.errors[0];
  ws->Close(1000);  // nothing more happens
  std::this_thread::yield();
  EXPECT_EQ(ev.ends(), 1);
}

TEST(WebSocketClient, ServerCloseAbortAndUnansweredCloseEachEndTheSocketOnce) {
  // One server serves the three blocks and numbers its connections from 0 in order of arrival. The
  // blocks use 0, 1 and 2, so moving or adding one means changing these indices.
  standin::GameStandin server;
  // The server closes with a code.
  {
    Events ev;
    auto ws = platform::MakeBeastWebSocket(Url(server), ev.make());
    ws->Connect();
    ASSERT_TRUE(ev.waitOpen());
    server.Close(0, 4100);
    ASSERT_TRUE(ev.waitEnd());
    EXPECT_EQ(ev.closes, std::vector<int>{4100});
  }
  // The server cuts the TCP connection.
  {
    Events ev;
    auto ws = platform::MakeBeastWebSocket(Url(server), ev.make());
    ws->Connect();
    ASSERT_TRUE(ev.waitOpen());
    server.Abort(1);
    ASSERT_TRUE(ev.waitEnd());
    // A cut without a close frame is reported as an error, not as a close with some code.
    EXPECT_EQ(ev.errors.size(), 1u);
    EXPECT_TRUE(ev.closes.empty());
  }
  // The server never answers the close: the client cuts after its close time-out.
  {
    platform::WebSocketOptions o;
    // Far below the five seconds of waitEnd(), so the client's own time-out is what ends the wait.
    o.closeTimeoutSeconds = 0.2;
    Events ev;
    auto ws = platform::MakeBeastWebSocket(Url(server), ev.make(), o);
    ws->Connect();
    ASSERT_TRUE(ev.waitOpen());
    // Must come before Close(), or the server could answer the close frame and the socket would
    // end normally.
    server.Hold(2);
    ws->Close(1000);
    ASSERT_TRUE(ev.waitEnd());
    EXPECT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.ends(), 1);
  }
}

TEST(WebSocketClient, CloseWhileConnectingCutsTheConnection) {
  standin::GameStandin server;
  // The handshake is never answered, which keeps the client in the connecting state for as long as
  // the test needs.
  server.SetHandshakeDelay(standin::GameStandin::kNever);
  Events ev;
  auto ws = platform::MakeBeastWebSocket(Url(server), ev.make());
  ws->Connect();
  // Waits until the server has the connection, so that Close() falls between the TCP connect and
  // the WebSocket handshake.
  ASSERT_TRUE(server.WaitForConnections(1, 5s));
  ws->Close(1000);
  ASSERT_TRUE(ev.waitEnd());
  EXPECT_EQ(ev.opens, 0);
  EXPECT_EQ(ev.errors.size(), 1u);
}

TEST(WebSocketClient, MessagesAboveTheCapEndTheConnection) {
  standin::GameStandin server;
  Events ev;
  auto ws = platform::MakeBeastWebSocket(Url(server), ev.make());
  ws->Connect();
  ASSERT_TRUE(ev.waitOpen());
  // Exactly 1,048,576 bytes is still delivered; the push of one byte more below must end the
  // connection with an error and without a second message.
  server.Push(0, std::string(1u << 20, 'a'));
  ASSERT_TRUE(ev.waitFor([&] { return ev.messages.size() == 1; }));
  EXPECT_EQ(ev.messages[0].size(), 1u << 20);
  server.Push(0, std::string((1u << 20) + 1, 'b'));
  ASSERT_TRUE(ev.waitEnd());
  EXPECT_EQ(ev.messages.size(), 1u);
  EXPECT_EQ(ev.errors.size(), 1u);
}

TEST(WebSocketClient, AnEventHandlerThatThrowsDoesNotStopTheSocket) {
  standin::GameStandin server;
  Events ev;
  auto events = ev.make();
  // Copied before onMessage is replaced, so the new handler can record the message first and throw
  // afterwards.
  auto record = events.onMessage;
  events.onMessage = [record](std::string m) {
    record(m);
    throw std::runtime_error("handler failed");
  };
  auto ws = platform::MakeBeastWebSocket(Url(server), std::move(events));
  ws->Connect();
  ASSERT_TRUE(ev.waitOpen());
  // The first message already makes the handler throw, so receiving "two" shows that reading went
  // on.
  server.PushAll(0, {"one", "two"});
  ASSERT_TRUE(ev.waitFor([&] { return ev.messages.size() == 2; }));
  EXPECT_EQ(ws->state(), platform::WebSocketState::Open);
}

// wss: the certificate chain and the host name are checked, and SNI is sent.
class WssClient : public ::testing::Test {
 protected:
  // Starts a fresh server with the given identity and tells whether the client opened. An opened
  // socket must also carry a frame, so success means more than a finished handshake.
  static bool Opens(const standin::TlsIdentity& served, const std::string& trusted,
                    const std::string& address) {
    standin::GameStandinOptions so;
    so.tls = served;
    standin::GameStandin server(so);
    platform::WebSocketOptions o;
    o.extraCaPem = trusted;
    Events ev;
    auto ws =
        platform::MakeBeastWebSocket(address + ":" + std::to_string(server.port()), ev.make(), o);
    ws->Connect();
    const bool opened = ev.waitOpen();
    if (opened) {
      ws->Send(R"({"command":1})");
      EXPECT_TRUE(server.WaitForFrames(0, 1, 5s));
    }
    return opened;
  }
};

TEST_F(WssClient, OpensOnlyWithATrustedCertificateForTheHost) {
  const auto localhost = standin::MakeSelfSignedIdentity({"localhost"}, {"127.0.0.1"});
  const auto other = standin::MakeSelfSignedIdentity({"other.test"});
  EXPECT_TRUE(Opens(localhost, localhost.certPem, "wss://localhost"));
  EXPECT_TRUE(Opens(localhost, localhost.certPem, "wss://127.0.0.1"));
  EXPECT_FALSE(Opens(localhost, "", "wss://localhost"));         // not trusted
  EXPECT_FALSE(Opens(other, other.certPem, "wss://localhost"));  // another host's
  EXPECT_FALSE(Opens(other, other.certPem, "wss://127.0.0.1"));
  EXPECT_FALSE(Opens(localhost, other.certPem, "wss://localhost"));  // signed by another
}

}  // namespace

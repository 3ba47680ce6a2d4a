// The receive queues, the stage gate and the dispatch tables.
#include <gtest/gtest.h>

#include "testsupport/net_world.h"

namespace {

using namespace std::chrono_literals;
using zbtest::NetWorld;

// What the handlers saw: which handler, in which frame, with which code and parameter.
struct Seen {
  std::string handler;
  // The engine's frame count at the call, which lets a test tell the same frame from the next one.
  int64_t frame;
  int32_t code;
  std::string parameter;
};

// Collects the calls in the order they ran. The engine pointer must be set before the first
// handler runs, because Note reads the frame count through it.
struct HandlerLog {
  eng::Engine* engine = nullptr;
  std::vector<Seen> seen;
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& s : seen) out.push_back(s.handler);
    return out;
  }
  // Gives the frame of the first call under that name, or -1 when the handler has not run.
  int64_t frameOf(const std::string& name) const {
    for (auto& s : seen)
      if (s.handler == name) return s.frame;
    return -1;
  }
};

// Strings are taken by value because the coroutine keeps its own copies, while the log is a
// pointer and must outlive the task. It never touches isDataGet.
eng::Task Note(HandlerLog* log, std::string name, int32_t code, std::string parameter) {
  log->seen.push_back({name, log->engine->time().frameCount(), code, parameter});
  co_return;
}

// A hand-stage handler that holds the gate until the test lets it finish.
eng::Task HoldStage(HandlerLog* log, NetworkManager* nm, bool* release, int32_t code,
                    std::string parameter) {
  // Noted before the wait, so a test can see that the handler began while the gate is still
  // closed.
  log->seen.push_back({"GameStart", log->engine->time().frameCount(), code, parameter});
  // A named local lives in the coroutine frame, and so stays valid for as long as the wait lasts.
  auto released = [release] { return *release; };
  co_await eng::WaitUntil(released);
  nm->isDataGet = true;
}

// A rejoin handler that runs until it is stopped and tells when its task goes.
struct Rebuild {
  // started minus ended is the number of rebuilds still alive.
  int started = 0;
  int ended = 0;
};
// Its destructor runs when the coroutine frame is destroyed, which is how a task that never
// returns can still be counted as ended.
struct CountEnd {
  Rebuild* r;
  ~CountEnd() { ++r->ended; }
};
// Never finishes by itself: only stopping the task, or the end of its engine, leads to the count
// in ended.
eng::Task LongRebuild(Rebuild* r, int32_t, std::string) {
  ++r->started;
  CountEnd end{r};
  for (;;) co_await eng::NextFrame();
}

// The handler holds the log by reference, so the log must outlive it; the name is copied into it.
NetHandler Noting(HandlerLog& log, std::string name) {
  return [&log, name](int32_t code, std::string parameter) {
    return Note(&log, name, code, std::move(parameter));
  };
}

// Every slot notes its calls.
void NoteAll(NetHandlers& h, HandlerLog& log) {
  // Stage slots such as GameStart and GameThreeStage are not filled here. The test of stage events
  // without a handler relies on that, and the tests that need one assign it themselves.
  h.StandChairRecive = Noting(log, "StandChairRecive");
  h.SitChairRecive = Noting(log, "SitChairRecive");
  h.InviteEnterRoomRecive = Noting(log, "InviteEnterRoomRecive");
  h.EnterRoomRecive = Noting(log, "EnterRoomRecive");
  h.ExitRoomRecive = Noting(log, "ExitRoomRecive");
  h.PlayerTypeChangeRecive = Noting(log, "PlayerTypeChangeRecive");
  h.BettingRecive = Noting(log, "BettingRecive");
  h.SubMissionCardRecive = Noting(log, "SubMissionCardRecive");
  h.ReconnectRoomRecive = Noting(log, "ReconnectRoomRecive");
  h.SendMyMessageRecive = Noting(log, "SendMyMessageRecive");
  h.ReciveGameStartMessageRecive = Noting(log, "ReciveGameStartMessageRecive");
  h.ReconnectRoomDataRecieve = Noting(log, "ReconnectRoomDataRecieve");
  h.AnotherEnterRoom = Noting(log, "AnotherEnterRoom");
  h.AnotherExitRoom = Noting(log, "AnotherExitRoom");
  h.AnotherDeleteRoom = Noting(log, "AnotherDeleteRoom");
  h.AnotherCloseSocket = Noting(log, "AnotherCloseSocket");
  h.AnotherReconnect = Noting(log, "AnotherReconnect");
  h.AnotherBetting = Noting(log, "AnotherBetting");
  h.AnotherSubmissionCard = Noting(log, "AnotherSubmissionCard");
  h.AnotherAuthError = Noting(log, "AnotherAuthError");
  h.AnotherPlayerTypeChange = Noting(log, "AnotherPlayerTypeChange");
  h.AnotherSendMessage = Noting(log, "AnotherSendMessage");
  h.AnotherStandUpChair = Noting(log, "AnotherStandUpChair");
  h.AnotherSitChair = Noting(log, "AnotherSitChair");
  h.AnotherAutoBuyIn = Noting(log, "AnotherAutoBuyIn");
  h.EnterMGChannelRecive = Noting(log, "EnterMGChannelRecive");
  h.BettingMGRecive = Noting(log, "BettingMGRecive");
  h.ExitMGChannelRecive = Noting(log, "ExitMGChannelRecive");
  h.MiniGameRecive = Noting(log, "MiniGameRecive");
}

// Puts a connected client at a loaded table with its handlers replaced by noting ones. Deliver
// sends frames from the server and waits until they lie in reciveByte or chatDataQueue; the frames
// stepped afterwards dispatch them, and the log tells what ran and when. Separating arrival from
// dispatch lets a test name the exact frame in which a handler must run.
class NetDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the connection is made, since a handler that runs without the engine pointer
    // would dereference null.
    log.engine = &w.h.engine();
    NoteAll(w.nm->handlers, log);
    ASSERT_TRUE(w.sitAtLoadedTable());
    w.h.step(2);
  }
  // Sends the frames back to back and waits until the client has queued them.
  void Deliver(std::vector<std::string> frames, size_t table, size_t emoticon) {
    // Index 0 is the first connection the server accepted.
    w.server.PushAll(0, std::move(frames));
    ASSERT_TRUE(NetWorld::waitReal([&] {
      return w.nm->reciveByte.Count() >= table && w.nm->chatDataQueue.Count() >= emoticon;
    }));
  }
  int64_t frame() { return w.h.engine().time().frameCount(); }

  // Declared before the world, so that handler tasks still running when the world goes can
  // reach them.
  HandlerLog log;
  Rebuild rebuild;
  NetWorld w;
};

TEST_F(NetDispatch, AStageEventHoldsLaterTableFramesButNotEmoticons) {
  // Lives on the test's stack and is read by the handler's task, so that task has to finish before
  // the test returns.
  bool release = false;
  NetworkManager* nm = w.nm;
  nm->handlers.GameStart = [&](int32_t code, std::string p) {
    return HoldStage(&log, nm, &release, code, std::move(p));
  };
  // A stage event, an ordinary reply and an emoticon. The first two wait in the table queue and
  // the third in the chat queue, hence the counts 2 and 1.
  Deliver({standin::ServerFrame(1020, 1031, {{"roomNo", "R-100"}}),
           standin::ServerFrame(1009, 0, {{"betAmt", 5}}),
           standin::ServerFrame(1020, 1041, {{"emotIdx", 2}})},
          2, 1);
  w.h.step();
  const int64_t first = frame();
  // The stage event and the emoticon run in the same frame because they come from separate queues,
  // and the gate stops only the table's.
  EXPECT_EQ(log.frameOf("GameStart"), first);
  EXPECT_EQ(log.frameOf("AnotherSendMessage"), first);
  EXPECT_FALSE(nm->isDataGet);
  // Thirty frames with the gate closed: the reply is held back, not merely late.
  w.h.step(30);
  EXPECT_EQ(log.frameOf("BettingRecive"), -1);
  release = true;
  w.h.step();  // the stage handler finishes and opens the gate
  w.h.step();
  // The reply runs one frame after the handler opened the gate.
  EXPECT_EQ(log.frameOf("BettingRecive"), frame());
  EXPECT_EQ(log.seen.back().parameter, R"({"betAmt":5})");
}

TEST_F(NetDispatch, TwoRepliesThatArriveTogetherAreDispatchedInConsecutiveFrames) {
  Deliver({standin::ServerFrame(1009, 0, {{"n", 1}}), standin::ServerFrame(1010, -3, {{"n", 2}})},
          2, 0);
  w.h.step(3);
  ASSERT_EQ(log.names(), (std::vector<std::string>{"BettingRecive", "SubMissionCardRecive"}));
  // Both were queued before the first step, so the gap of one frame comes from dispatch, which
  // takes one table frame at a time.
  EXPECT_EQ(log.seen[1].frame, log.seen[0].frame + 1);
  EXPECT_EQ(log.seen[1].code, -3);
  EXPECT_EQ(log.seen[1].parameter, R"({"n":2})");
}

TEST_F(NetDispatch, EachModeHandsOnlyItsOwnCommandsToHandlers) {
  struct Case {
    bool miniGame;
    int64_t command;
    int64_t code;
    std::string handler;  // "" when ignored
  };
  // The same number can mean something in one mode and nothing in the other: 1001 is ignored at
  // the table but enters the channel in mini-game mode, and 1006 is the reverse. At the table 1020
  // is sorted further by its code, while in mini-game mode both 1022 and 9999 go to
  // MiniGameRecive.
  const Case cases[] = {
      {false, 1006, 0, "EnterRoomRecive"},
      {false, 1001, 0, ""},
      {false, 1004, 0, "InviteEnterRoomRecive"},
      {false, 1013, 0, ""},
      {false, 1020, 1034, "AnotherBetting"},
      {false, 1020, 1028, ""},
      {false, 1020, 1039, ""},
      {false, 1015, 0, "ReconnectRoomDataRecieve"},
      {true, 1001, 0, "EnterMGChannelRecive"},
      {true, 1006, 0, ""},
      {true, 1003, 0, "ExitMGChannelRecive"},
      {true, 1009, 0, ""},
      {true, 1002, 0, "BettingMGRecive"},
      {true, 1020, 1022, "MiniGameRecive"},
      {true, 1020, 9999, "MiniGameRecive"},
  };
  for (const Case& c : cases) {
    log.seen.clear();
    w.nm->isMGStart = c.miniGame;
    // Deliver waits for one queued frame even when the command is to be ignored, so such a command
    // is dropped at dispatch and not on arrival.
    Deliver({standin::ServerFrame(c.command, c.code, {{"k", 1}})}, 1, 0);
    w.h.step(2);
    const std::vector<std::string> want =
        c.handler.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handler};
    EXPECT_EQ(log.names(), want) << c.miniGame << " " << c.command << "/" << c.code;
  }
}

TEST_F(NetDispatch, TheGateTestAppliesOnlyOutsideMiniGameMode) {
  w.nm->isMGStart = true;
  // At the table 1020 with code 1031 would close the gate and hold the second frame. Here it goes
  // to MiniGameRecive, the gate stays open and 1002 follows.
  Deliver({standin::ServerFrame(1020, 1031, {{"k", 1}}), standin::ServerFrame(1002, 0, {{"k", 2}})},
          2, 0);
  w.h.step(3);
  EXPECT_TRUE(w.nm->isDataGet);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"MiniGameRecive", "BettingMGRecive"}));
}

TEST_F(NetDispatch, AStageEventWithoutItsHandlerOpensTheGateAgain) {
  // With no handler to reopen it, a gate closed by any of these codes would block the 1009 behind
  // it and every later round as well.
  for (int64_t code : {1031, 1032, 1033, 1035, 1037}) {
    log.seen.clear();
    Deliver(
        {standin::ServerFrame(1020, code, {{"k", 1}}), standin::ServerFrame(1009, 0, {{"k", 2}})},
        2, 0);
    w.h.step(3);
    EXPECT_EQ(log.names(), std::vector<std::string>{"BettingRecive"}) << code;
    EXPECT_TRUE(w.nm->isDataGet) << code;
  }
}

TEST_F(NetDispatch, ANewerRejoinReplyStopsTheRebuildStillRunning) {
  // The second rebuild is still running when the test body ends and is counted as its task goes,
  // so the counters belong to the fixture and not to this function.
  Rebuild& r = rebuild;
  w.nm->handlers.ReconnectRoomRecive = [&r](int32_t code, std::string p) {
    return LongRebuild(&r, code, std::move(p));
  };
  Deliver({standin::ServerFrame(1011, 0, {{"n", 1}})}, 1, 0);
  w.h.step(2);
  ASSERT_EQ(r.started, 1);
  // A copy of the handle, because reconnectRoomCor refers to the second task after the next reply.
  eng::TaskHandle first = w.nm->reconnectRoomCor;
  EXPECT_TRUE(first.running());
  Deliver({standin::ServerFrame(1011, 0, {{"n", 2}})}, 1, 0);
  w.h.step(2);
  EXPECT_EQ(r.started, 2);
  // Only the first rebuild has ended: its task was destroyed, not left running beside the new one.
  EXPECT_EQ(r.ended, 1);
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(w.nm->reconnectRoomCor.running());
}

TEST_F(NetDispatch, TableEventsWaitUntilTheTableIsLoaded) {
  w.nm->isInGameLoad = false;
  Deliver({standin::ServerFrame(1020, 1025, {{"k", 1}})}, 1, 0);
  // The event has been taken from the server and waits; ten frames without a call show that it is
  // held by isInGameLoad.
  w.h.step(10);
  EXPECT_TRUE(log.seen.empty());
  w.nm->isInGameLoad = true;
  w.h.step();
  EXPECT_EQ(log.names(), std::vector<std::string>{"AnotherEnterRoom"});
}

TEST_F(NetDispatch, MalformedFramesAreDroppedWithoutClosingTheGate) {
  // In turn: no JSON, an array, a command given as a string, a fractional code, no code, a code
  // given as a string, a missing brace, invalid UTF-8 and an empty frame. Many of them name the
  // stage event 1031, so accepting one could close the gate.
  std::vector<std::string> frames = {
      "not json",
      "[1020,1031]",
      R"({"command":"1020","code":1031,"parameter":"{}"})",
      R"({"command":1020,"code":1031.5,"parameter":"{}"})",
      R"({"command":1020,"parameter":"{}"})",
      R"({"command":1020,"code":"1031"})",
      R"({"command":1020,"code":1031)",
      "{\"command\":1020,\"code\":1031,\"parameter\":\"\xc3\x28\"}",
      "",
  };
  // Sent last, so its arrival in the queue shows that the malformed frames before it have been
  // dealt with.
  frames.push_back(standin::ServerFrame(1009, 0, {{"after", true}}));
  w.server.PushAll(0, std::move(frames));
  ASSERT_TRUE(NetWorld::waitReal([&] { return w.nm->reciveByte.Count() >= 1; }));
  w.h.step(3);
  EXPECT_TRUE(w.nm->isDataGet);
  ASSERT_EQ(log.names(), std::vector<std::string>{"BettingRecive"});
  // A parameter that is not a string reaches its handler as absent.
  log.seen.clear();
  // Here the parameter is an object and not a string holding JSON. The frame is still dispatched,
  // with an empty parameter.
  Deliver({R"({"command":1010,"code":0,"parameter":{"a":1}})"}, 1, 0);
  w.h.step(2);
  ASSERT_EQ(log.names(), std::vector<std::string>{"SubMissionCardRecive"});
  EXPECT_EQ(log.seen[0].parameter, "");
  // Bad input costs only its own frame; the connection stays open.
  EXPECT_TRUE(w.server.isOpen(0));
}

// Events that waited for the table's load while the client left their connection or room.
struct StaleCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // What happens to the client while the two events are waiting.
  enum { Stays, Reconnects, RoomChanges } what;
  // Whether the waiting events must still reach their handlers once the table is loaded.
  bool applied;
};

class NetStaleEvents : public NetDispatch, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(NetStaleEvents, ReachTheTableOnlyFromTheConnectionAndRoomTheyCameIn) {
  const StaleCase& c = GetParam();
  NetworkManager* nm = w.nm;
  nm->handlers.GameThreeStage = Noting(log, "GameThreeStage");  // holds the gate: never opens it
  nm->isInGameLoad = false;  // the exit was registered: the table is leaving its room
  // One ordinary table event and one stage event, so that the case covers both the dropped call
  // and the gate that the second one closes.
  Deliver(
      {standin::ServerFrame(1020, 1025, {{"k", 1}}), standin::ServerFrame(1020, 1032, {{"k", 2}})},
      2, 0);
  w.h.step(3);  // both taken and waiting, the gate closed behind the stage event
  ASSERT_EQ(nm->reciveByte.Count(), 0u);
  ASSERT_FALSE(nm->isDataGet);
  if (c.what == StaleCase::Reconnects) {
    w.server.Close(0, 1000);
    // The client must have noticed the close before the next start, so that the start opens a new
    // connection instead of meeting the old one.
    ASSERT_TRUE(w.pump([&] { return !nm->_isConnecting; }));
    w.startToServer();  // the next stay: a new connection
    ASSERT_TRUE(w.pump([&] { return nm->_isConnecting; }));
  } else if (c.what == StaleCase::RoomChanges) {
    // Only the room changes and the connection stays, which shows that the room is compared as
    // well.
    w.table()->roomNo = "R-200";
  }
  // Releases the waiting events, which now have to decide whether they still belong to this
  // connection and room.
  nm->isInGameLoad = true;
  w.h.step(3);
  const std::vector<std::string> want =
      c.applied ? std::vector<std::string>{"AnotherEnterRoom", "GameThreeStage"}
                : std::vector<std::string>{};
  EXPECT_EQ(log.names(), want);
  // A dropped stage event leaves the gate open for what comes next.
  if (!c.applied) {
    EXPECT_TRUE(nm->isDataGet);
  }
}

// Runs the test once for each case, and the lambda names each run after it, for example
// Table/NetStaleEvents.ReachTheTableOnlyFromTheConnectionAndRoomTheyCameIn/OtherRoom.
INSTANTIATE_TEST_SUITE_P(Table, NetStaleEvents,
                         ::testing::Values(StaleCase{"SameConnection", StaleCase::Stays, true},
                                           StaleCase{"NewConnection", StaleCase::Reconnects, false},
                                           StaleCase{"OtherRoom", StaleCase::RoomChanges, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

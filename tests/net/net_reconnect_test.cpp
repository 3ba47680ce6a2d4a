// Lost connections: the drop watch, the change of table, the app's resume and a full queue.
#include <gtest/gtest.h>

#include "app/user_data.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/net_world.h"

namespace {

using namespace std::chrono_literals;
using zbtest::NetWorld;

// Compared as a vector, so the order of the keys counts as well as their names.
const std::vector<std::string> kRejoinKeys = {"sessionId", "authCode", "roomNo"};

TEST(NetReconnect, ALostConnectionAtALoadedTableRejoinsOnceWithHeartbeatThen1011) {
  NetWorld w;
  ASSERT_TRUE(w.sitAtLoadedTable());
  w.h.step(2);
  // Set just before the drop, so that the value found in tmpStage later can only be the stage the
  // table was in when the connection broke.
  w.table()->stage = "FOR";
  w.server.Abort(0);
  // Index 1 is the second connection. Both of its first frames are awaited because the checks
  // below read entries 0 and 1.
  ASSERT_TRUE(w.pump([&] { return w.server.frames(1).size() >= 2; }));
  EXPECT_EQ(w.table()->tmpStage, "FOR");
  const auto urls = w.sockets.urls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[1], urls[0]);
  const auto frames = w.server.frames(1);
  EXPECT_EQ(frames[0].command, 2001);
  EXPECT_EQ(frames[1].command, 1011);
  EXPECT_EQ(frames[1].parameterKeys, kRejoinKeys);
  EXPECT_EQ(frames[1].parameter, R"({"sessionId":4242,"authCode":"auth-7","roomNo":"R-100"})");
  // Gives a second rejoin time to happen; the socket count must stay at two.
  w.h.stepSeconds(10);
  EXPECT_EQ(w.sockets.socketsMade(), 2);
  EXPECT_EQ(w.h.engine().scenes().activeName(), "InGame");
}

TEST(NetReconnect, AFailedRejoinLandsInTheLobbyWithoutAThirdAttempt) {
  NetWorld w;
  ASSERT_TRUE(w.sitAtLoadedTable());
  w.h.step(2);
  // Has to come before the abort, or the rejoin could still get through.
  w.server.SetRefuseNew(true);
  w.server.Abort(0);
  ASSERT_TRUE(w.pump([&] { return w.h.engine().scenes().activeName() == "Lobby"; }));
  ASSERT_TRUE(w.pump([&] { return w.lobby() && w.lobby()->frontUserInfoSets == 1; }));
  EXPECT_EQ(w.loading.sceneChanges, std::vector<std::string>{"Lobby"});
  // The server accepts again from here on, so a third attempt would succeed and raise the counts.
  // The client made two sockets, but the server counts one connection because the second was
  // refused.
  w.server.SetRefuseNew(false);
  w.h.stepSeconds(10);
  EXPECT_EQ(w.sockets.socketsMade(), 2);
  EXPECT_EQ(w.server.connectionCount(), 1);
  EXPECT_FALSE(w.loading.spinner);
}

TEST(NetReconnect, TheDropWatchWaitsForTheTableAndLeavesALeavingTableAlone) {
  NetWorld w;
  ASSERT_TRUE(w.sitAtLoadedTable());
  w.h.step(2);
  w.nm->isInGameLoad = false;  // a rebuild is under way
  w.server.Close(0, 1000);
  ASSERT_TRUE(w.pump([&] { return !w.nm->_isConnecting; }));
  w.h.stepSeconds(3);
  EXPECT_EQ(w.sockets.socketsMade(), 1);
  // Nothing else changes here: the flag alone lets the waiting drop watch go ahead, so the drop
  // was remembered and not lost while the table was being rebuilt.
  w.nm->isInGameLoad = true;
  ASSERT_TRUE(w.pump([&] { return w.nm->_isConnecting; }));
  EXPECT_EQ(w.sockets.socketsMade(), 2);

  // While the table leaves its room, a closing connection is not restored.
  w.nm->_isRoomExitProgress = true;
  w.server.Close(1, 1000);
  ASSERT_TRUE(w.pump([&] { return !w.nm->_isConnecting; }));
  w.h.stepSeconds(3);
  EXPECT_EQ(w.sockets.socketsMade(), 2);
}

TEST(NetReconnect, ChangeOfTableReconnectsWhenTheServerClosesWithinTwoSeconds) {
  NetWorld w;
  ASSERT_TRUE(w.sitAtLoadedTable());
  w.h.step(2);
  w.table()->isChangeRoom = true;  // what the table's change button sets before 1007
  w.nm->_isRoomExitProgress = true;
  w.nm->StartCoroutine(w.nm->RoomChange());
  // Halfway through the two seconds that RoomChange gives the server to close the connection.
  w.h.stepSeconds(1);
  w.server.Close(0, 1000);
  ASSERT_TRUE(w.sockets.WaitForEnds(1, 5s));  // the close is in before the 2 s are up
  ASSERT_TRUE(w.pump([&] { return w.table() && w.table()->changeRoomCalls == 1; }));
  EXPECT_EQ(w.sockets.socketsMade(), 2);
  EXPECT_EQ(w.sockets.urls()[1], w.sockets.urls()[0]);
  ASSERT_TRUE(w.server.WaitForFrames(1, 1, 5s));
  const auto frames = w.server.frames(1);
  EXPECT_EQ(frames[0].command, 2001);
  // A 1011 here would take the player back to the room being left.
  for (const auto& f : frames) EXPECT_NE(f.command, 1011);  // the room request is the table's
  w.h.stepSeconds(5);
  EXPECT_EQ(w.sockets.socketsMade(), 2);
  EXPECT_EQ(w.h.engine().scenes().activeName(), "InGame");
}

TEST(NetReconnect, ChangeOfTableLeavesForTheLobbyOnceWhenTheSocketStaysOpen) {
  NetWorld w;
  ASSERT_TRUE(w.sitAtLoadedTable());
  w.h.step(2);
  w.table()->isChangeRoom = true;
  w.table()->isRoomChanging = true;
  w.nm->_isRoomExitProgress = true;
  w.nm->isMGStart = false;
  eng::TaskHandle change = w.nm->StartCoroutine(w.nm->RoomChange());
  // The two steps lie on either side of the 2 s limit: at 1.9 s nothing may have happened yet, at
  // 2.1 s the coroutine must have finished.
  w.h.stepSeconds(1.9);
  EXPECT_TRUE(w.loading.sceneChanges.empty());
  w.h.stepSeconds(0.2);
  EXPECT_FALSE(change.running());
  // The scene change may already have removed the table, so either no table or a cleared flag will
  // do.
  EXPECT_FALSE(w.table() && w.table()->isRoomChanging);
  ASSERT_TRUE(w.pump([&] { return w.h.engine().scenes().activeName() == "Lobby"; }));
  EXPECT_TRUE(w.server.WaitForEnded(0, 5s));
  w.h.stepSeconds(5);
  // Comparing the whole list also catches a second change to the lobby, for example one caused by
  // the socket closing during the leave.
  EXPECT_EQ(w.loading.sceneChanges, std::vector<std::string>{"Lobby"});
  EXPECT_EQ(w.sockets.socketsMade(), 1);
}

TEST(NetReconnect, ResumeRejoinsOnlyAtATableOnScreen) {
  {
    NetWorld w;
    ASSERT_TRUE(w.sitAtLoadedTable());
    w.h.step(2);
    const size_t before = w.sockets.sent().size();
    w.h.engine().SetPaused(true);
    EXPECT_TRUE(w.nm->_isPause);
    w.h.engine().SetPaused(false);
    EXPECT_FALSE(w.nm->_isPause);
    // Read without an engine step in between, so the rejoin request has to leave within the resume
    // call itself.
    const auto sent = w.sockets.sent();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().bytes, R"({"command":1011,"parameter":"{\"sessionId\":4242,)"
                                 R"(\"authCode\":\"auth-7\",\"roomNo\":\"R-100\"}"})");
    // A second resume without a pause sends nothing.
    w.h.engine().SetPaused(false);
    EXPECT_EQ(w.sockets.sent().size(), before + 1);
  }
  {
    // On a connection in the lobby (the ladder's, say) nothing is sent.
    NetWorld w;
    ASSERT_TRUE(w.connectInLobby());
    w.h.step(2);
    const size_t before = w.sockets.sent().size();
    w.h.engine().SetPaused(true);
    w.h.engine().SetPaused(false);
    EXPECT_EQ(w.sockets.sent().size(), before);
  }
}

TEST(NetReconnect, AFullQueueClosesTheConnectionAndTheDropWatchRestoresTheTable) {
  NetWorld w;
  ASSERT_TRUE(w.sitAtLoadedTable());
  w.h.step(2);
  // Twice the capacity, because the engine keeps taking frames out while the flood comes in; a
  // bare kCapacity + 1 might never fill the queue.
  std::vector<std::string> flood(FrameQueue::kCapacity * 2,
                                 standin::ServerFrame(1009, 0, {{"k", 1}}));
  w.server.PushAll(0, std::move(flood));
  ASSERT_TRUE(w.pump([&] { return w.server.hasEnded(0); }, 3000));
  ASSERT_TRUE(w.pump([&] { return w.server.frames(1).size() >= 2; }, 600));
  EXPECT_EQ(w.server.clientCloseCode(0), 1000);
  EXPECT_EQ(w.server.frames(1)[0].command, 2001);
  EXPECT_EQ(w.server.frames(1)[1].command, 1011);
  // The queue was full a moment ago. A small count shows it was emptied for the new connection, so
  // the table does not work through frames of the old one.
  EXPECT_LT(w.nm->reciveByte.Count(), 10u);  // the old frames went with the old connection
}

TEST(NetReconnect, ADropWhileARoomEntryBringsUpTheTableRejoinsOnceTheTableHasLoaded) {
  NetWorld w;
  ASSERT_TRUE(w.connectInLobby());
  w.h.step(2);
  w.server.Close(0, 1000);
  // Waits without stepping the engine, so the close is queued for the main thread but not yet
  // handled. The next step then meets both the close and the scene change.
  ASSERT_TRUE(NetWorld::waitReal([&] { return w.h.engine().mainQueue().pending() > 0; }));
  // The close reaches the client in the frame in which the entry starts its scene change.
  w.loading.SceneChange("InGame");
  ASSERT_TRUE(w.pump([&] { return w.table() != nullptr; }));
  // The test does by hand what a room entry does: it hands over the table here and reports it as
  // loaded further down.
  w.nm->gameManager = w.table();
  w.h.step(10);
  EXPECT_EQ(w.sockets.socketsMade(), 1);  // not before the table has loaded
  w.nm->isInGameLoad = true;              // the entry's last step
  ASSERT_TRUE(w.pump([&] { return w.server.frames(1).size() >= 2; }));
  EXPECT_EQ(w.server.frames(1)[1].command, 1011);
  w.h.stepSeconds(5);
  EXPECT_EQ(w.sockets.socketsMade(), 2);
}

TEST(NetReconnect, AnExitRegisteredLateClosesOnlyTheTableOfItsOwnConnection) {
  // Without a reconnect the late answer must close the table, so isInGameLoad ends false. After a
  // reconnect the same answer belongs to an earlier connection and the flag must stay true.
  for (bool reconnected : {false, true}) {
    SCOPED_TRACE(reconnected);
    // Declared before the world, so the fake transport is in place when the world is built and is
    // destroyed after it.
    zbtest::FakeHttpScope http;
    http->Script("/game/roomExit", zbtest::Held());
    NetWorld w;
    UserData::Instance()->apiServerUrl = "https://api.test";
    ASSERT_TRUE(w.sitAtLoadedTable());
    w.h.step(2);
    w.nm->StartCoroutine(w.nm->RoomExitReg());  // a change of table registers the exit
    ASSERT_TRUE(w.pump([&] { return http->pendingCount() == 1; }));
    if (reconnected) {
      // Keeps the drop watch from reconnecting by itself, so that startToServer below makes the
      // one new connection.
      w.nm->_isRoomExitProgress = true;
      w.server.Close(0, 1000);
      ASSERT_TRUE(w.pump([&] { return !w.nm->_isConnecting; }));
      w.startToServer();  // the next table's connection, as the change of table makes it
      ASSERT_TRUE(w.pump([&] { return w.nm->_isConnecting; }));
      w.nm->isInGameLoad = true;  // its room entry has opened the table
    }
    http->AnswerHeld(zbtest::Json(R"({"code":0})"));
    ASSERT_TRUE(w.pump([&] { return http->pendingCount() == 0; }));
    w.h.step(3);
    EXPECT_EQ(w.nm->isInGameLoad, reconnected);
  }
}

}  // namespace

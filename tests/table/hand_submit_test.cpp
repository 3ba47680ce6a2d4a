// Arrangements handed in: the reply to the local player's own (1010) and another player's
// (event 1036).
#include <string>

#include "standin/game_standin.h"
#include "table/player_data.h"
#include "table/tiles.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

class HandSubmit : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    if (HasFatalFailure()) return;
    me = SeatMe();
    me->sumGoBackground->SetActive(true);
    gm->Seat(2)->sessionId = 1234;
  }
  void Reply(const nlohmann::ordered_json& p) { server.Push(0, standin::ServerFrame(1010, 0, p)); }

  PlayerData* me = nullptr;
};

TEST_F(HandSubmit, TheOwnReplyShowsThePairValuesOrTheSpecialHandsBadge) {
  Reply({{"sessionId", kMe}, {"rank", "HIC"}, {"left", 9}, {"right", 3}});
  ASSERT_TRUE(Pump([&] { return me->isSubmission; }));
  EXPECT_EQ(me->leftSum, 9);
  EXPECT_EQ(me->rightSum, 3);
  EXPECT_EQ(me->frontSumGo->sprite, me->sumGOSprite[1]);  // a 9 is highlighted
  EXPECT_EQ(me->backSumGo->sprite, me->sumGOSprite[0]);
  EXPECT_EQ(me->frontSumTxt->text, "9");
  EXPECT_EQ(me->backSumTxt->text, "3");
  EXPECT_FALSE(me->rankGo->activeSelf());

  // Cleared so that the next Pump waits for the second reply instead of returning on the first
  // one's flag.
  me->isSubmission = false;
  Reply({{"sessionId", kMe}, {"rank", "BIS"}});
  ASSERT_TRUE(Pump([&] { return me->isSubmission; }));
  EXPECT_TRUE(me->rankGo->activeSelf());
  EXPECT_EQ(me->rankTxt->sprite, ConvertRank(*gm, "BIS", 0, false));
  EXPECT_FALSE(me->sumGoBackground->activeSelf());
}

TEST_F(HandSubmit, AReplyWithoutARankOrForAnotherPlayerChangesNothing) {
  const nlohmann::ordered_json replies[] = {
      {{"sessionId", kMe}, {"rank", "NON"}, {"left", 9}, {"right", 3}},
      {{"sessionId", kMe}, {"left", 9}, {"right", 3}},
      {{"sessionId", 1234}, {"rank", "HIC"}, {"left", 9}, {"right", 3}},
  };
  for (const auto& p : replies) {
    SCOPED_TRACE(p.dump());
    Reply(p);
    // A reply that changes nothing gives no signal to wait for, so some frames are run before the
    // seat is checked.
    Settle(10);
    EXPECT_FALSE(me->isSubmission);
    EXPECT_EQ(me->leftSum, 0);
    EXPECT_TRUE(me->sumGoBackground->activeSelf());
  }
}

TEST_F(HandSubmit, AnotherPlayersSubmissionMarksOnlyHisSeat) {
  const auto event = [](int64_t who) {
    return standin::ServerFrame(1020, 1036, {{"sessionId", who}});
  };
  server.Push(0, event(9999));  // nobody at this table
  // A free seat also has session id 0, so a plain comparison of ids would mark the free seats.
  server.Push(0, event(0));     // names no player
  // Sent last: once seat 2 is marked, the two events before it have had their turn as well.
  server.Push(0, event(1234));
  ASSERT_TRUE(Pump([&] { return gm->Seat(2)->isSubmission; }));
  for (int i : {0, 1, 3, 4}) EXPECT_FALSE(gm->Seat(i)->isSubmission) << i;
}

TEST_F(HandSubmit, AFailedSubmissionThatEndsTheSeatReturnsToTheLobby) {
  server.Push(0, standin::ServerFrameText(1010, -406, ""));
  EXPECT_TRUE(h.stepUntil([&] { return loading->curSceneName == "Lobby"; }, 600));
}

}  // namespace

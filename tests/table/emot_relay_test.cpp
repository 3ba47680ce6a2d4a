// Emoticons played on the seats: the reply to the player's own (1012) and event 1041.
#include "standin/game_standin.h"
#include "table/emot_manager.h"
#include "table/player_data.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

class EmotRelay : public TableTest {
 protected:
  // Three seats are taken: the local player's, seat 2 as the target of an aimed emoticon and seat
  // 4 as the sender in the pushed events.
  void SetUp() override {
    TableTest::SetUp();
    SeatMe();
    gm->Seat(2)->sessionId = 1234;
    gm->Seat(4)->sessionId = 5678;
    picker = h.engine().Find("Emoticon")->GetComponent<EmotManager>();
  }

  // Steps until the emoticon object of `seat` is shown.
  bool ShownOn(PlayerData* seat) {
    // The result is false if the object has not appeared by the time Pump gives up, so callers
    // assert on it before looking at positions.
    return Pump([&] { return seat->emotGo->activeSelf(); });
  }

  EmotManager* picker = nullptr;
};

TEST_F(EmotRelay, AnOwnEmoticonShowsOnTheOwnSeatAndBlocksAnotherUntilItHasPlayed) {
  // The picker must be open before sending: the reply to 1012 carries just "ok", so the target has
  // to come from what the client kept.
  picker->OnClickEmotOpen(0);
  gm->SendEmot(3, kMe);
  ASSERT_TRUE(Pump([&] { return Frame(0, 1012).has_value(); }));
  server.Push(0, standin::ServerFrame(1012, 0, {{"ok", true}}));
  PlayerData* me = gm->Seat(0);
  ASSERT_TRUE(ShownOn(me));
  EXPECT_TRUE(me->isPlayEmot);
  // An emoticon sent to oneself is shown at 1.5 times its size; one aimed at another seat keeps
  // scale 1.
  EXPECT_FLOAT_EQ(me->emotGo->rect().localScale.x, 1.5f);
  EXPECT_FALSE(picker->emotGo->activeSelf());  // the picker closed
  EXPECT_EQ(me->emotGo->GetComponent<eng::Image>()->spriteName(), "Image/InGame/Emoticon/emot_03");

  // Sent while the first one is still playing, so isPlayEmot is set and the answer is a toast
  // instead of a second emoticon.
  gm->SendEmot(4, kMe);
  h.step(2);
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S03("12")});
  // Three runs take 4.5 s, which leaves a margin of 0.1 s before the seat must be free again.
  h.stepSeconds(4.6);  // three runs of its 1.5-second clip
  EXPECT_FALSE(me->emotGo->activeSelf());
  EXPECT_FALSE(me->isPlayEmot);
}

TEST_F(EmotRelay, AnAimedEmoticonFliesFromTheOwnSeatToTheTarget) {
  picker->OnClickEmotOpen(2);
  gm->SendEmot(40, 1234);
  ASSERT_TRUE(Pump([&] { return Frame(0, 1012).has_value(); }));
  server.Push(0, standin::ServerFrame(1012, 0, {{"ok", true}}));
  PlayerData* target = gm->Seat(2);
  ASSERT_TRUE(ShownOn(target));
  EXPECT_FALSE(picker->emotGo->activeSelf());
  EXPECT_FLOAT_EQ(target->emotGo->rect().localScale.x, 1.0f);
  // Long enough for the flight to end. The emoticon must then lie on the target's picture,
  // compared in world coordinates because the two objects may have different parents.
  h.stepSeconds(0.7);
  const eng::Vec3 at = target->emotGo->worldPosition();
  const eng::Vec3 goal = target->userImg->gameObject()->worldPosition();
  EXPECT_NEAR(at.x, goal.x, 0.01);
  EXPECT_NEAR(at.y, goal.y, 0.01);
}

TEST_F(EmotRelay, AnotherPlayersEmoticonFliesBetweenTheirSeatsOnlyWhenItIsOne) {
  // Builds event 1041 as sent by session 5678 in seat 4. The message is dumped to text first,
  // since the client receives it as JSON inside a string.
  const auto event = [](const std::string& type, int64_t to) {
    nlohmann::ordered_json m;
    m["type"] = type;
    m["emotIdx"] = 40;
    m["toSessionId"] = to;
    return standin::ServerFrame(1020, 1041,
                                {{"roomNo", "R-1"}, {"sessionId", 5678}, {"message", m.dump()}});
  };
  // The event differs from the next one in its type alone, so it shows that "E" is what makes a
  // message an emoticon.
  server.Push(0, event("T", kMe));
  Settle(10);
  EXPECT_FALSE(gm->Seat(0)->emotGo->activeSelf());

  server.Push(0, event("E", kMe));
  PlayerData* me = gm->Seat(0);
  ASSERT_TRUE(ShownOn(me));
  EXPECT_TRUE(me->isPlayEmot);
  h.stepSeconds(0.7);
  const eng::Vec3 goal = me->userImg->gameObject()->worldPosition();
  EXPECT_NEAR(me->emotGo->worldPosition().x, goal.x, 0.01);
}

TEST_F(EmotRelay, AnEmoticonForNobodyPlaysOnNoSeat) {
  // Waits first, so that a wrong emoticon would have time to start, then looks at every seat for
  // both the visible object and the playing flag.
  auto nothingPlays = [&](const char* what) {
    Settle(15);
    for (int i = 0; i < gm->size; ++i) {
      EXPECT_FALSE(gm->Seat(i)->emotGo->activeSelf()) << what << " seat " << i;
      EXPECT_FALSE(gm->Seat(i)->isPlayEmot) << what << " seat " << i;
    }
  };
  // The picker is closed before the reply comes: it aims at nobody any more.
  picker->OnClickEmotOpen(2);
  gm->SendEmot(40, 1234);
  ASSERT_TRUE(Pump([&] { return Frame(0, 1012).has_value(); }));
  // The order matters: the request is already out, and closing the picker clears the target before
  // the reply is pushed.
  picker->OnClickEmotClose();
  server.Push(0, standin::ServerFrame(1012, 0, {{"ok", true}}));
  nothingPlays("closed picker");

  // Events without their sender or their target.
  nlohmann::ordered_json noTarget = {{"type", "E"}, {"emotIdx", 3}};
  server.Push(
      0, standin::ServerFrame(
             1020, 1041, {{"roomNo", "R-1"}, {"sessionId", 5678}, {"message", noTarget.dump()}}));
  nothingPlays("no target");
  nlohmann::ordered_json toMe = {{"type", "E"}, {"emotIdx", 3}, {"toSessionId", kMe}};
  // The message itself is complete and aimed at the local player; what is absent is the sender's
  // sessionId beside it, so there is no seat to fly from.
  server.Push(0, standin::ServerFrame(1020, 1041, {{"roomNo", "R-1"}, {"message", toMe.dump()}}));
  nothingPlays("no sender");
}

}  // namespace

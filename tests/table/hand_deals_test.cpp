// The two deals (events 1032 and 1033): a fresh betting round, the tiles dealt seat by seat,
// the local player's pair values or special hand, and the first turn of the round.
#include <string>

#include "betting_fixture.h"
#include "standin/game_standin.h"
#include "table/card_data.h"
#include "table/player_data.h"
#include "table/tiles.h"

namespace {

using bettingtest::BettingTest;

// Seat 0 is the local player with four known tiles, seat 2 an opponent in the hand, and seat 3 a
// waiting player who must be dealt nothing.
class HandDeals : public BettingTest {
 protected:
  void SetUp() override {
    BettingTest::SetUp();
    if (HasFatalFailure()) return;
    gm->betChips = caught.get();
    gm->isStageChange = false;
    me = Me(100, 900);
    // In pairs the front is (6,6) with (0,3), sum 15 and value 5; the back is (2,2) with (1,1),
    // sum 6.
    const int tiles[4][2] = {{6, 6}, {0, 3}, {2, 2}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
      me->cardData[k]->topValue = tiles[k][0];
      me->cardData[k]->bottomValue = tiles[k][1];
    }
    Other(2, 1234, 100);
    Other(3, 4321, 0, "NON", 5000, "WAT");
  }

  // Start and current time are equal, so the turn has its full time. Rank and tiles are left out;
  // a test that needs them adds them.
  nlohmann::ordered_json Stage(const std::string& stage, int64_t turn) {
    return {{"roomNo", "R-1"},
            {"gameNo", "G-9"},
            {"stage", stage},
            {"totalBetAmt", 300},
            {"betPlayer", turn},
            {"betStartTime", 10'000},
            {"betCurTime", 10'000},
            {"player",
             {{{"sessionId", kMe}, {"cashAmt", 900}, {"betStatus", "NON"}, {"totalBetAmt", 100}},
              {{"sessionId", 1234}, {"cashAmt", 800}, {"betStatus", "NON"}, {"totalBetAmt", 100}},
              {{"sessionId", 4321}, {"cashAmt", 5000}, {"betStatus", "NON"}, {"totalBetAmt", 0}}}}};
  }
  bool Dealt() {
    // A pot of 300 shows that the frame was read, and the two flags that the dealing has finished.
    // A test dealing twice must change the pot in between.
    return Pump([&] { return gm->totalBetAmt == 300 && nm->isDataGet && !gm->isStageChange; }, 900);
  }
  // Brings the table to the three-tile stage and clears the pot so that Dealt can wait for the
  // next one. The ASSERT leaves only this helper, so a caller has to check HasFatalFailure itself.
  void ThreeTiles() {
    server.Push(0, standin::ServerFrame(1020, 1032, Stage("THE", 1234)));
    ASSERT_TRUE(Dealt());
    gm->totalBetAmt = 0;
  }

  PlayerData* me = nullptr;
};

TEST_F(HandDeals, TheThreeTileStageStartsARoundDealsEachSeatAndHandsOnTheTurn) {
  // Leftovers of an earlier round: a booking, a raise count, a last bet and a bubble, all of which
  // the new stage must clear.
  gm->isReservation = true;
  gm->preRsvStatus = "CAL";
  gm->raiseCnt = 2;
  gm->prebetCashTxt->text = "500";
  gm->Seat(2)->playerBetStatusGo->SetActive(true);
  server.Push(0, standin::ServerFrame(1020, 1032, Stage("THE", kMe)));
  ASSERT_TRUE(Dealt());
  EXPECT_FALSE(gm->isReservation);
  EXPECT_EQ(gm->preRsvStatus, "NON");
  EXPECT_EQ(gm->raiseCnt, 0);
  EXPECT_EQ(gm->prebetCashTxt->text, "0");
  EXPECT_FALSE(gm->Seat(2)->playerBetStatusGo->activeSelf());
  EXPECT_EQ(Plays("InGame/fx_gameStart"), 1);

  EXPECT_TRUE(me->cardGo->activeSelf());
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(me->CardShown(k)) << k;
  EXPECT_FALSE(me->CardShown(3));
  EXPECT_TRUE(me->frontSumGo->gameObject()->activeSelf());
  // The back pair lacks its second tile until the next stage, so only the front value can be
  // shown.
  EXPECT_FALSE(me->backSumGo->gameObject()->activeSelf());
  EXPECT_EQ(me->frontSumTxt->text, "5");  // (6+6) + (0+3)

  PlayerData* other = gm->Seat(2);
  EXPECT_EQ(other->cashAmt, 800);
  EXPECT_TRUE(other->CardBackGo->activeSelf());
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(other->CardBack(k)->gameObject()->activeSelf()) << k;
  EXPECT_FALSE(other->CardBack(3)->gameObject()->activeSelf());
  EXPECT_FALSE(gm->Seat(3)->CardBack(0)->gameObject()->activeSelf());  // waiting: no tiles

  EXPECT_EQ(gm->stage, "THE");
  EXPECT_TRUE(gm->isMyTurn);
  EXPECT_TRUE(gm->bettingBtGo->activeSelf());
  // The timer is checked a couple of frames after the deal ends, not in the same frame.
  h.step(2);
  EXPECT_TRUE(me->timerImg->gameObject()->activeSelf());
}

// The parameter is the rank the server reports; "HIC" is treated as an ordinary hand, "TWS" as a
// special one.
class FourthTile : public HandDeals, public ::testing::WithParamInterface<const char*> {};

TEST_P(FourthTile, ShowsBothPairsOrTheSpecialHand) {
  const std::string rank = GetParam();
  const bool special = rank != "HIC";
  ThreeTiles();
  if (HasFatalFailure()) return;
  nlohmann::ordered_json p = Stage("FOR", 1234);
  p["rank"] = rank;
  // The server's order of the same four tiles.
  p["card"] = {{{"top", 1}, {"bottom", 1}},
               {{"top", 2}, {"bottom", 2}},
               {{"top", 0}, {"bottom", 3}},
               {{"top", 6}, {"bottom", 6}}};
  server.Push(0, standin::ServerFrame(1020, 1033, p));
  ASSERT_TRUE(Dealt());
  EXPECT_TRUE(me->CardShown(3));
  EXPECT_EQ(me->rank, rank);
  // An ordinary hand leaves the tile button usable and shows both pair values; a special hand
  // locks it and shows the rank instead.
  EXPECT_EQ(me->cardGo->GetComponent<eng::Button>()->interactable, !special);
  EXPECT_EQ(me->frontSumGo->gameObject()->activeSelf(), !special);
  EXPECT_EQ(me->backSumGo->gameObject()->activeSelf(), !special);
  EXPECT_EQ(me->rankGo->activeSelf(), special);
  EXPECT_EQ(Plays("InGame/" + rank), special ? 1 : 0);
  if (special) {
    // A special hand takes over the server's order, so the tile that was first, (6,6), is now
    // last.
    EXPECT_EQ(me->cardData[0]->topValue, 1);
    EXPECT_EQ(me->cardData[3]->topValue, 6);
    EXPECT_EQ(me->CardImage(3)->sprite, CardSprite(*gm, 6, 6));
    EXPECT_EQ(me->rankTxt->sprite, ConvertRank(*gm, rank, 0, false));
  } else {
    EXPECT_EQ(me->cardData[0]->topValue, 6);  // his own arrangement stays
  }
  EXPECT_TRUE(gm->Seat(2)->CardBack(3)->gameObject()->activeSelf());
  h.step(2);
  EXPECT_FALSE(gm->isMyTurn);
  EXPECT_TRUE(gm->Seat(2)->timerImg->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ranks, FourthTile, ::testing::Values("HIC", "TWS"));

TEST_F(HandDeals, AFourthTileDuringTheArrangementCountdownHandsNoTurnOn) {
  ThreeTiles();
  // The three-tile deal gave the turn to seat 2; its timer is ended so that no turn is running
  // when the fourth tile comes.
  gm->EndTimer(2);
  gm->isMyTurn = false;
  // A value above zero marks the countdown as running, and this is what holds the turn back.
  gm->waitTimeforSTE = 5;
  server.Push(0, standin::ServerFrame(1020, 1033, Stage("FOR", kMe)));
  ASSERT_TRUE(Dealt());
  h.step(3);
  EXPECT_TRUE(me->CardShown(3));
  EXPECT_FALSE(gm->isMyTurn);  // the turn of the stage is mine, but nothing handed it on
  EXPECT_FALSE(me->timerImg->gameObject()->activeSelf());
}

TEST_F(HandDeals, FramesThatArriveTogetherAreAppliedInTheirOrder) {
  nlohmann::ordered_json bet = {{"roomNo", "R-1"},
                                {"gameNo", "G-9"},
                                {"stage", "THE"},
                                {"totalBetAmt", 500},
                                {"betPlayer", kMe},
                                {"betStartTime", 0},
                                {"betCurTime", 0},
                                {"bet",
                                 {{"sessionId", 1234},
                                  {"betStatus", "RAI"},
                                  {"betAmt", 200},
                                  {"cashAmt", 600},
                                  {"totalBetAmt", 300},
                                  {"stageBetAmt", 200}}}};
  // All three frames are queued before a single step runs, so the table itself has to keep them in
  // order.
  server.Push(0, standin::ServerFrame(1020, 1032, Stage("THE", 1234)));
  server.Push(0, standin::ServerFrame(1020, 1034, bet));
  server.Push(0, standin::ServerFrame(1020, 1033, Stage("FOR", 1234)));
  // Both stages report a pot of 300, so the wait looks for the stage name instead of the pot.
  ASSERT_TRUE(
      Pump([&] { return gm->stage == "FOR" && nm->isDataGet && !gm->isStageChange; }, 1500));
  // The bet belonged to the three-tile round: it was applied before the fourth tile came.
  EXPECT_EQ(gm->Seat(2)->playerTotalBetAmt, 100);  // as the four-tile stage reports it
  EXPECT_EQ(gm->prebetCashTxt->text, "0");         // the new round starts fresh
  // One throw proves that the raise was applied; had the four-tile stage overtaken it, the bet
  // would have been dropped as belonging to another stage.
  EXPECT_EQ(caught->throws.size(), 1u);
  EXPECT_TRUE(me->CardShown(3));
}

}  // namespace

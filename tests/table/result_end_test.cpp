// The hand's result (event 1037): the hands revealed, winners and pots handed to the result
// show, then the level-up, the booked seat actions, the reset for the next hand and the gate.
#include <string>
#include <vector>

#include "app/common_function.h"
#include "app/panel_parts.h"
#include "engine/animator.h"
#include "result_fixture.h"
#include "table/room_pot_choco.h"
#include "table/tiles.h"

namespace {

using nlohmann::ordered_json;
using resulttest::FakePayout;
using resulttest::Hand;
using resulttest::StageEndTest;
using resulttest::Tile;
using resulttest::TilesJson;

// Sets the stage the countdown leaves behind, swaps the payout for a fake lasting 2 s so that the
// show's timing is known, and replaces the rank sprites with a list whose order the tests can rely
// on: index 0 is "dos".
class ResultEnd : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    gm->stage = "STE";
    payout = panel::Child(*gm->gameObject(), "fakePayout")->AddComponent<FakePayout>();
    result()->payout = payout;
    gm->rankSprite.clear();
    for (const char* r : {"dos", "bis", "sms", "tws", "sds"})
      gm->rankSprite.push_back(eng::MakeSprite(std::string("Image/InGame/rank_") + r, 0, 0));
  }
  // Looked up on the game manager's own object at each call, so the fixture keeps no pointer to
  // it.
  GameResult* result() { return gm->gameObject()->GetComponent<GameResult>(); }

  // The pair values are passed in rather than worked out from the tiles, since the event carries
  // them as fields of their own. {6,6} and {0,3} add up to 15 and are sent as 5.
  static ordered_json Player(int64_t id, double cash, const char* rank, const Hand& hand, int left,
                             int right, double choco = 0) {
    return {{"sessionId", id},         {"cashAmt", cash}, {"rank", rank},  {"chocoAmt", choco},
            {"card", TilesJson(hand)}, {"left", left},    {"right", right}};
  }
  // Builds one member of a winner group. The dealer and room pot shares default to zero, so a test
  // names only the amounts it is about; roomPotAmt stays 0 throughout.
  static ordered_json Winner(int64_t id, double win, double dealer = 0, double roomPot = 0) {
    return {{"sessionId", id},
            {"winAmt", win},
            {"winDealerAmt", dealer},
            {"winRoomPotAmt", roomPot},
            {"roomPotAmt", 0}};
  }
  // A result in which the local player wins the main pot.
  static ordered_json MyWin(ordered_json winners = {}) {
    ordered_json p;
    p["roomNo"] = "R-1";
    p["gameNo"] = "G-9";
    p["roomPotGame"] = "N";
    p["player"] =
        ordered_json::array({Player(kMe, 2300, "HIC", {{{2, 2}, {1, 1}, {6, 6}, {0, 3}}}, 6, 5, 50),
                             Player(kLeft, 0, "HIC", {{{4, 5}, {0, 0}, {1, 1}, {2, 3}}}, 9, 7),
                             Player(kRight, 500, "DOS", {{{1, 1}, {1, 1}, {3, 3}, {2, 2}}}, 0, 0)});
    // The default argument is a null JSON value, which stands for "use the usual winner". The
    // field is an array of groups, each an array of winners, hence the double nesting even for a
    // single winner.
    p["winner"] = winners.is_null()
                      ? ordered_json::array({ordered_json::array({Winner(kMe, 1000, 200)})})
                      : winners;
    // The pots do not follow the winners argument: the main pot is always 1500, split 1000 and
    // 500, and the side pot of 300 goes to the left seat. Tests that pass other winners must not
    // expect the pots to match.
    p["pot"] = ordered_json::array(
        {{{"potType", "M"},
          {"totalPotAmt", 1500},
          {"winners", ordered_json::array({{{"sessionId", kMe}, {"winPotAmt", 1000}},
                                           {{"sessionId", kLeft}, {"winPotAmt", 500}}})}},
         {{"potType", "S"},
          {"totalPotAmt", 300},
          {"winners", ordered_json::array({{{"sessionId", kLeft}, {"winPotAmt", 300}}})}}});
    return p;
  }
  // Steps until the result show has started and then until it has ended.
  bool ThroughTheShow() {
    // Both edges are needed. isResult is false before the show as well, so waiting only for its
    // end would succeed at once.
    return Pump([&] { return gm->isResult; }, 30) && Pump([&] { return !gm->isResult; }, 900);
  }

  // The game manager's child object holds the component; this is only a pointer for reading the
  // pots that were handed over.
  FakePayout* payout = nullptr;
};

TEST_F(ResultEnd, RevealsEveryHandInTheResultsOrder) {
  PlayerData* me = gm->Seat(0);
  // Dealt with the pairs the other way round from the result, so that the checks on tiles and
  // sprites can only pass if the event's order has replaced the dealt one.
  DealMe({{{6, 6}, {0, 3}, {2, 2}, {1, 1}}});
  PlayerData* left = gm->Seat(2);
  PlayerData* right = gm->Seat(3);
  // A raise together with no cash left must come out as "ALL". The right seat serves as the
  // contrast: it called, has 800, and keeps "CAL".
  left->playerBetStatus = "RAI";
  left->cashAmt = 0;  // bet his last chips
  left->CardBackGo->SetActive(true);

  StartResult(MyWin());
  // Half a second is enough for the reveal and well before the show ends, so the hands are still
  // on the table when they are checked.
  h.stepSeconds(0.5);
  EXPECT_EQ(gm->stage, "END");
  EXPECT_EQ(me->cards, (std::vector<Tile>{{2, 2}, {1, 1}, {6, 6}, {0, 3}}));
  EXPECT_EQ(me->cardData[0]->topValue, 2);
  EXPECT_EQ(me->cardData[3]->bottomValue, 3);
  EXPECT_EQ(me->CardImage(0)->sprite,
            CardSprite(*gm, 2, 2));  // the result's tile, not the dealt one
  EXPECT_EQ(me->frontSumTxt->text, "6");
  EXPECT_EQ(me->backSumTxt->text, "5");
  // beforecashAmt keeps the cash from before the event and cashAmt takes the event's value: 0 and
  // 2300 here, while the right seat keeps 800 before its new 500.
  EXPECT_DOUBLE_EQ(me->beforecashAmt, 0);
  EXPECT_DOUBLE_EQ(me->cashAmt, 2300);
  EXPECT_DOUBLE_EQ(me->rewardChochoAmt, 50);

  EXPECT_EQ(left->playerBetStatus, "ALL");
  EXPECT_FALSE(left->CardBackGo->activeSelf());
  EXPECT_TRUE(left->cardGo->activeSelf());
  EXPECT_EQ(left->CardImage(0)->sprite, CardSprite(*gm, 4, 5));
  EXPECT_EQ(left->leftSum, 9);
  EXPECT_EQ(left->frontSumGo->sprite, left->sumGOSprite[1]);  // a nine
  // The back pair is worth 7, so it gets the ordinary background; in this hand only the front
  // pair's nine gets the special one.
  EXPECT_EQ(left->backSumGo->sprite, left->sumGOSprite[0]);
  EXPECT_TRUE(left->sumGoBackground->activeSelf());
  EXPECT_FALSE(left->rankGo->activeSelf());

  EXPECT_EQ(right->playerBetStatus, "CAL");  // chips left: not all-in
  EXPECT_DOUBLE_EQ(right->beforecashAmt, 800);
  // A hand ranked "DOS" shows its rank picture in place of the pair values, which is why the sum
  // background must be off. The left seat's "HIC" is the reverse.
  EXPECT_TRUE(right->rankGo->activeSelf());
  EXPECT_EQ(right->rankTxt->sprite, gm->rankSprite[0]);
  EXPECT_FALSE(right->sumGoBackground->activeSelf());

  // After the show the hands come off the table and the cash shows what is left.
  ASSERT_TRUE(ThroughTheShow());
  h.step(1);
  EXPECT_FALSE(left->cardGo->activeSelf());
  EXPECT_FALSE(right->rankGo->activeSelf());
  EXPECT_EQ(me->playerCashTxt->text, CommonFunction::Instance()->NumberonPoint(2300));
}

struct WinnerCase {
  const char* name;
  bool meFirst;
  friend void PrintTo(const WinnerCase& c, std::ostream* os) { *os << c.name; }
};

class ResultWinners : public ResultEnd, public ::testing::WithParamInterface<WinnerCase> {};

// The same two winners are sent in both orders. Position in the outer array decides
// isFirstWinGroup, while the amounts are stored for a seat in whichever group it appears.
TEST_P(ResultWinners, TheFirstGroupWinsAndLaterGroupsTakeTheirAmounts) {
  const bool meFirst = GetParam().meFirst;
  ordered_json mine = Winner(kMe, 1000, 200);
  ordered_json other = Winner(kLeft, 300, 0, 40);
  StartResult(MyWin(ordered_json::array({ordered_json::array({meFirst ? mine : other}),
                                         ordered_json::array({meFirst ? other : mine})})));
  ASSERT_TRUE(Pump([&] { return gm->isResult; }, 30));
  PlayerData* me = gm->Seat(0);
  PlayerData* left = gm->Seat(2);
  // wlCheck becomes "W" only for the local player in the first group. In a later group he stays at
  // "L" although 1000 was won, and the other seat reads "L" in both orders.
  EXPECT_EQ(me->wlCheck, meFirst ? "W" : "L");
  EXPECT_EQ(me->isFirstWinGroup, meFirst);
  EXPECT_EQ(left->isFirstWinGroup, !meFirst);
  EXPECT_DOUBLE_EQ(me->playerWinAmt, 1000);
  EXPECT_DOUBLE_EQ(me->playerWinDealerAmt, 200);
  EXPECT_DOUBLE_EQ(left->playerWinAmt, 300);
  EXPECT_DOUBLE_EQ(left->playerGetRoomPotAmt, 40);
  EXPECT_EQ(left->wlCheck, "L");

  // The payout is started after isResult has been raised, so two more frames pass before the
  // recorded pots are read.
  h.step(2);
  // An ASSERT, since the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(payout->pots.size(), 2u);
  EXPECT_EQ(payout->pots[0].potType, "M");
  EXPECT_DOUBLE_EQ(payout->pots[0].totalPotAmt, 1500);
  ASSERT_EQ(payout->pots[0].winners.size(), 2u);
  EXPECT_EQ(payout->pots[0].winners[1].sessionId, kLeft);
  EXPECT_DOUBLE_EQ(payout->pots[0].winners[1].winPotAmt, 500);
  EXPECT_EQ(payout->pots[1].potType, "S");
}

INSTANTIATE_TEST_SUITE_P(Table, ResultWinners,
                         ::testing::Values(WinnerCase{"LocalPlayerFirst", true},
                                           WinnerCase{"LocalPlayerLater", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs a booking with the command that must go out for it. The book function sets the flag on the
// manager; lambdas without captures convert to this plain pointer.
struct BookingCase {
  const char* name;
  int64_t command;
  void (*book)(GameManager&);
  friend void PrintTo(const BookingCase& c, std::ostream* os) { *os << c.name; }
};

class ResultTimeline : public ResultEnd, public ::testing::WithParamInterface<BookingCase> {};

// The times count from the end of the show: the booked command and the reset at 2.5 s, the stage
// change released at 2.6 s, the waiting type sent at 4.0 s, the gate opened at 4.5 s. Moving one
// step shifts the checks after it.
TEST_P(ResultTimeline, BookedActionThenResetThenWaitingTypeThenTheGate) {
  const BookingCase& c = GetParam();
  c.book(*gm);
  StartResult(MyWin());
  ASSERT_TRUE(ThroughTheShow());
  const double shown = Now();
  EXPECT_TRUE(gm->isCorrectResult);
  EXPECT_FALSE(nm->isDataGet);

  // Stops 0.1 s short of the booking's moment to prove that the command is not sent early. The
  // Pump that follows then finds the exact time.
  PumpSeconds(2.4);
  EXPECT_FALSE(Frame(0, c.command).has_value());
  ASSERT_TRUE(Pump([&] { return Frame(0, c.command).has_value(); }, 30));
  EXPECT_NEAR(Now() - shown, 2.5, 0.15);
  EXPECT_EQ(gm->stage, "NON");  // the reset follows the booking at once
  EXPECT_TRUE(gm->isStageChange);
  EXPECT_DOUBLE_EQ(gm->Seat(0)->playerWinAmt, 0);
  EXPECT_EQ(gm->Seat(0)->wlCheck, "L");

  // Now about 2.7 s after the show: the stage change is already released, but the chairs stay
  // blocked until the gate opens.
  PumpSeconds(0.2);
  EXPECT_FALSE(gm->isStageChange);
  EXPECT_TRUE(nm->blockChair);
  ASSERT_TRUE(Pump([&] { return Frame(0, 1008).has_value(); }, 90));
  EXPECT_NEAR(Now() - shown, 2.5 + 0.1 + 0.9 + 0.5, 0.15);
  // The quotes are part of the search, so only the complete JSON string "WAT" matches.
  EXPECT_NE(Frame(0, 1008)->parameter->find("\"WAT\""), std::string::npos);
  EXPECT_FALSE(gm->isCorrectResult);
  EXPECT_FALSE(nm->isDataGet);
  ASSERT_TRUE(Pump([&] { return nm->isDataGet; }, 60));
  EXPECT_NEAR(Now() - shown, 4.5, 0.15);
  EXPECT_FALSE(nm->blockChair);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultTimeline,
    ::testing::Values(BookingCase{"StandUp", 1002, [](GameManager& g) { g.standByStandUp = true; }},
                      BookingCase{"SitDown", 1003, [](GameManager& g) { g.standBySitDown = 4; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The result leaves this seat with 0, so the 5000 on display can only come from the buy-in. The
// 2.6 s step past the reset at 2.5 s, and the stored amount is back at zero once it has been
// shown.
TEST_F(ResultEnd, AutoBuyInsShowAfterTheReset) {
  PlayerData* left = gm->Seat(2);
  left->autoBuyInCash = 5000;
  StartResult(MyWin());
  ASSERT_TRUE(ThroughTheShow());
  PumpSeconds(2.6);
  EXPECT_EQ(left->playerCashTxt->text, CommonFunction::Instance()->NumberonPoint(5000));
  EXPECT_DOUBLE_EQ(left->autoBuyInCash, 0);
}

TEST_F(ResultEnd, AResultCutShortByAChangeOfTableResetsNothing) {
  StartResult(MyWin());
  ASSERT_TRUE(Pump([&] { return gm->isResult; }, 30));
  gm->OnClickChangeRoom();
  EXPECT_FALSE(gm->isCorrectResult);
  // The server lets the old room go; the table reconnects and asks for a new one.
  ASSERT_TRUE(Pump([&] { return Frame(0, 1007).has_value(); }));
  server.Close(0, 1000);
  const double stopped = Now();
  // Both states could come and go between two checks, so they are collected on each pass instead
  // of being read once at the end.
  bool cleared = false, blocked = false;
  Pump([&] {
    // The manager may vanish while the table reconnects. Returning true ends the wait without
    // touching it, and the ASSERT below reports the loss.
    if (!gm) return true;
    cleared = cleared || !gm->isStageChange;
    blocked = blocked || nm->blockChair;
    return Now() - stopped > 4;
  });
  ASSERT_TRUE(gm);
  EXPECT_TRUE(Frame(1, 1006).has_value());
  EXPECT_FALSE(cleared);  // the new room's entry follows
  EXPECT_FALSE(blocked);
  // Neither the old connection (0) nor the new one (1) may carry the waiting type, because the
  // steps after the show belong to a room that has been left.
  EXPECT_FALSE(Frame(0, 1008).has_value());
  EXPECT_FALSE(Frame(1, 1008).has_value());
}

struct ScoreCase {
  const char* name;
  const char* playerType;
  bool registers;
  friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

class ResultScore : public ResultEnd, public ::testing::WithParamInterface<ScoreCase> {};

// Both cases send the same result, with the local player as its winner, so only the seat's type
// decides whether a score is posted. The scripted reply grants a level-up, which must therefore
// show for "PLY" alone.
TEST_P(ResultScore, APlayerOfTheHandRegistersItsScoreAndALevelUpShowsAfterTheShow) {
  const ScoreCase& c = GetParam();
  SeatMe(c.playerType);
  http->Script("/zembrin/scoreReg", zbtest::Json(R"({"code":0,"data":{"levelUp":"Y"}})"));
  StartResult(MyWin());
  ASSERT_TRUE(ThroughTheShow());
  h.step(1);
  PlayerData* me = gm->Seat(0);
  const auto posts = http->requestsTo("/zembrin/scoreReg");
  ASSERT_EQ(posts.size(), c.registers ? 1u : 0u);
  EXPECT_EQ(me->levelUpAnim->activeSelf(), c.registers);
  if (c.registers) {
    EXPECT_EQ(posts[0].field("winLose"), "W");
    // The two pair values written side by side, 6 and 5.
    EXPECT_EQ(posts[0].field("card"), "65");
    EXPECT_TRUE(me->levelUpAnim->GetComponent<eng::Animator>()->IsTriggerSet("LevelUp"));
  }
  // 2.6 s after the show is just past the bookings at 2.5 s, by which time the animation has to be
  // off again.
  PumpSeconds(2.6);  // the bookings' moment
  EXPECT_FALSE(me->levelUpAnim->activeSelf());
  EXPECT_FALSE(gm->isLevelup);
}

INSTANTIATE_TEST_SUITE_P(Table, ResultScore,
                         ::testing::Values(ScoreCase{"Playing", "PLY", true},
                                           ScoreCase{"Waiting", "WAT", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultEnd, AWonRoomPotPlaysTheRoomPotPayoutBeforeTheShowEnds) {
  gm->rpMissionGo->SetActive(true);
  StartResult(MyWin(ordered_json::array({ordered_json::array({Winner(kMe, 1000, 0, 7000)})})));
  ASSERT_TRUE(Pump([&] { return gm->isResult; }, 30));
  // Just 0.2 s beyond the payout and the pause behind it, so the room pot animation has begun and
  // still holds the show open.
  PumpSeconds(FakePayout::kSeconds + GameResult::kAfterPayoutSeconds + 0.2);
  EXPECT_TRUE(gm->roomPotWinAnimCoroutine.running());
  EXPECT_TRUE(gm->isResult);
  PumpSeconds(1.2);
  EXPECT_FALSE(gm->rpMissionGo->activeSelf());
  ASSERT_TRUE(Pump([&] { return !gm->isResult; }, 900));
  EXPECT_TRUE(gm->isCorrectResult);
}

// The result gives the local player a chocoAmt of 50. The request is waited for, since it need not
// have gone out on the frame the show ends.
TEST_F(ResultEnd, TheChocoRewardRefreshesTheBalanceAfterTheShow) {
  StartResult(MyWin());
  ASSERT_TRUE(ThroughTheShow());
  ASSERT_TRUE(Pump([&] { return !http->requestsTo("/choco/userChoco").empty(); }, 30));
}

// The handler is a plain function pointer to the coroutine, which lets one test body drive both
// stage events.
struct IgnoredCase {
  const char* name;
  eng::Task (*handler)(int32_t, std::string);
  int32_t code;
  const char* parameter;
  friend void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }
};

class StageEndIgnored : public StageEndTest, public ::testing::WithParamInterface<IgnoredCase> {};

// Derived from the common base and not from ResultEnd, so the stage starts at "FOR" and a change
// would be visible. Each handler is tried with an empty parameter and with the other one's code.
// If it left without opening the gate, later events would stay stuck behind it.
TEST_P(StageEndIgnored, AnEventThatIsNotItsOwnOpensTheGateAndChangesNothing) {
  const IgnoredCase& c = GetParam();
  nm->isDataGet = false;
  nm->StartCoroutine(c.handler(c.code, c.parameter));
  h.step(1);
  EXPECT_TRUE(nm->isDataGet);
  EXPECT_EQ(gm->stage, "FOR");
  EXPECT_FALSE(gm->isStageChange);
  EXPECT_EQ(gm->gameNo, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, StageEndIgnored,
    ::testing::Values(IgnoredCase{"CountdownEmpty", GamePreEnd, 1035, ""},
                      IgnoredCase{"CountdownOtherCode", GamePreEnd, 1037, R"({"gameNo":"G-9"})"},
                      IgnoredCase{"ResultEmpty", GameEnd, 1037, ""},
                      IgnoredCase{"ResultOtherCode", GameEnd, 1035, R"({"gameNo":"G-9"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultEnd, FromTheServerTheResultWaitsBehindTheCountdown) {
  SeatMe("WAT");
  nlohmann::ordered_json countdown{
      {"roomNo", "R-1"},        {"gameNo", "G-9"},           {"stage", "STE"},
      {"stageEndTime", 100000}, {"stageEndCurTime", 104000}, {"player", ordered_json::array()}};
  // Both frames are pushed back to back, with 1 s left on the countdown. The result has to wait
  // until the first handler opens the gate; without that order the stage would read "END" while
  // the numbers are still up.
  server.Push(0, standin::ServerFrame(1020, 1035, countdown));
  server.Push(0, standin::ServerFrame(1020, 1037, MyWin()));
  ASSERT_TRUE(Pump([&] { return gm->fmGo->activeSelf(); }));
  EXPECT_EQ(gm->stage, "STE");
  ASSERT_TRUE(Pump([&] { return !gm->fmGo->activeSelf(); }, 60));
  ASSERT_TRUE(Pump([&] { return gm->stage == "END"; }, 30));
  ASSERT_TRUE(ThroughTheShow());
  ASSERT_TRUE(Pump([&] { return nm->isDataGet; }, 200));
  EXPECT_EQ(gm->stage, "NON");
}

}  // namespace

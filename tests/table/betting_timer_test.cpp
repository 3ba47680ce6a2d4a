// The turn timer on the seats: the ring's fill over the time left, the warning sound, the
// bets a time-out sends, and the timers stopped from outside.
#include "betting_fixture.h"

namespace {

using bettingtest::BettingTest;

class TurnTimer : public BettingTest {
 protected:
  eng::Image* Ring(int idx) { return gm->Seat(idx)->timerImg.get(); }
  eng::Image* Bg(int idx) { return gm->Seat(idx)->timerBgGo->GetComponent<eng::Image>(); }
  eng::GameObject* Needle(int idx) { return Ring(idx)->gameObject()->GetChild(0); }
};

TEST_F(TurnTimer, RingFillsOverTheTimeLeftAndWarnsOnceOnTheOwnTurn) {
  Me(100, 1000);
  Other(1, 501, 100);
  gm->isMyTurn = true;
  gm->curBetPlayer = 77;
  gm->StartTimer(0, 6.5f);  // 2 s of the turn already gone
  h.step(1);
  EXPECT_TRUE(Ring(0)->gameObject()->activeSelf());
  EXPECT_TRUE(gm->Seat(0)->timerBgGo->activeSelf());
  h.stepSeconds(3.25);
  EXPECT_NEAR(Ring(0)->fillAmount(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(Bg(0)->fillAmount(), Ring(0)->fillAmount());
  EXPECT_NEAR(Needle(0)->rect().rotationZ, -180.0f, 8.0f);
  EXPECT_EQ(Plays("InGame/fx_Timer"), 0);
  h.stepSeconds(1.4);  // past 70 %
  EXPECT_EQ(Plays("InGame/fx_Timer"), 1);
  h.stepSeconds(1.0);
  EXPECT_EQ(Plays("InGame/fx_Timer"), 1);
  Settle();
  EXPECT_TRUE(Sent(1009).empty());
  h.stepSeconds(0.8);
  // Time is up: nothing to call, so the player checks, and the ring is taken down.
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("CHE"), 0.0));
  EXPECT_FALSE(Ring(0)->gameObject()->activeSelf());
  EXPECT_EQ(Ring(0)->fillAmount(), 0);
  EXPECT_FALSE(gm->Seat(0)->isTimeOut);
}

TEST_F(TurnTimer, OwnTimeOutFoldsWhenThereIsSomethingToCall) {
  Me(100, 1000);
  Other(1, 501, 300);
  gm->isMyTurn = true;
  gm->StartTimer(0, 1.0f);
  h.stepSeconds(1.3);
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("FOL"), 0.0));
}

struct OtherTimeOut {
  const char* name;
  std::function<void(PlayerData& me)> who;  // the local player's state
  std::string preBetStatus;
  double timedOutTotal;
  std::string sent;  // "" for no request
  friend void PrintTo(const OtherTimeOut& c, std::ostream* os) { *os << c.name; }
};

class OthersTimeOut : public TurnTimer, public ::testing::WithParamInterface<OtherTimeOut> {};

TEST_P(OthersTimeOut, SeatedLivePlayersReportIt) {
  const OtherTimeOut& c = GetParam();
  PlayerData* me = Me(300, 1000);
  c.who(*me);
  Other(2, 502, c.timedOutTotal);
  Other(3, 503, 300);
  gm->isMyTurn = false;
  gm->curBetPlayer = 502;
  gm->preBetStatus = c.preBetStatus;
  gm->StartTimer(2, 2.0f);
  h.step(1);
  EXPECT_TRUE(Ring(2)->gameObject()->activeSelf());
  h.stepSeconds(2.2);
  Settle();
  auto sent = Sent(1013);
  EXPECT_FALSE(Ring(2)->gameObject()->activeSelf());
  if (c.sent.empty()) {
    EXPECT_TRUE(sent.empty());
    return;
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameterJson["betSessionId"], 502);
  EXPECT_EQ(sent[0].parameterJson["betStatus"], c.sent);
  EXPECT_TRUE(Sent(1009).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Betting, OthersTimeOut,
    ::testing::Values(
        OtherTimeOut{"AfterARaise", [](PlayerData&) {}, "RAI", 300, "FOL"},
        OtherTimeOut{"AfterACall", [](PlayerData&) {}, "CAL", 300, "FOL"},
        OtherTimeOut{"AfterACheck", [](PlayerData&) {}, "CHE", 300, "CHE"},
        OtherTimeOut{"BehindTheTable", [](PlayerData&) {}, "", 100, "FOL"},
        OtherTimeOut{"Spectator", [](PlayerData& me) { me.sessionId = 600; }, "RAI", 300, ""},
        OtherTimeOut{"Folded", [](PlayerData& me) { me.playerBetStatus = "FOL"; }, "RAI", 300, ""},
        OtherTimeOut{"AllIn", [](PlayerData& me) { me.playerBetStatus = "ALL"; }, "RAI", 300, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTimer, ATurnThatPassedToNobodyReportsNoTimeOut) {
  Me(300, 1000);
  Other(2, 502, 300);
  Other(3, 503, 300);
  gm->isMyTurn = false;
  gm->curBetPlayer = 502;
  gm->preBetStatus = "RAI";
  gm->StartTimer(2, 2.0f);
  h.step(1);
  // The server hands the turn to nobody (session id 0, which the empty seats hold) and reports
  // no bet, so the ring runs on.
  server.Push(0, standin::ServerFrame(1020, 1034,
                                      {{"roomNo", gm->roomNo},
                                       {"gameNo", "G-9"},
                                       {"stage", "THE"},
                                       {"totalBetAmt", 900},
                                       {"betPlayer", 0},
                                       {"betStartTime", 0},
                                       {"betCurTime", 0}}));
  // The frame is taken before the ring's time runs on, however long it takes to arrive: a
  // frame is stepped only once something has come in.
  for (int i = 0; i < 15 && gm->curBetPlayer != 0; ++i) {
    zbtest::NetWorld::waitReal([&] { return h.engine().mainQueue().pending() > 0; },
                               std::chrono::milliseconds(2000));
    h.step(1);
  }
  ASSERT_EQ(gm->curBetPlayer, 0);
  h.stepSeconds(2.2);
  Settle();
  // No time-out goes out for an empty seat.
  EXPECT_TRUE(Sent(1013).empty());
}

TEST_F(TurnTimer, EndAllTimerStopsTheRunningTimerAndResetsEveryRing) {
  Me(100, 1000);
  Other(1, 501, 100);
  gm->isMyTurn = false;
  gm->curBetPlayer = 501;
  gm->preBetStatus = "RAI";
  gm->StartTimer(1, 2.0f);
  h.stepSeconds(1.6);
  EXPECT_NE(Ring(1)->color, (eng::Color{1, 1, 1, 0.5f}));  // turning red
  // The result show reaches the timers through its interface.
  auto* timers = FindInActiveScene<ResultTimers>(h.engine());
  ASSERT_NE(timers, nullptr);
  gm->StartCoroutine(timers->EndAllTimer());
  h.stepSeconds(1.0);
  Settle();
  EXPECT_TRUE(Sent(1013).empty());
  for (int i = 0; i < gm->size; ++i) {
    EXPECT_FALSE(Ring(i)->gameObject()->activeSelf());
    EXPECT_EQ(Ring(i)->fillAmount(), 0);
    EXPECT_EQ(Ring(i)->color, (eng::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(Bg(i)->color, (eng::Color{5 / 255.0f, 1, 58 / 255.0f, 1}));
  }
  EXPECT_FALSE(gm->isEndAllTimer);
}

TEST_F(TurnTimer, ATurnAlreadyOverTimesOutAtOnce) {
  Me(100, 1000);
  Other(1, 501, 100);
  gm->isMyTurn = true;
  gm->StartTimer(0, -1.5f);  // reported after a reconnection, later than the turn's end
  h.step(4);
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("CHE"), 0.0));
}

TEST_F(TurnTimer, ArrangementRingTurnsRedOverTheWait) {
  gm->TimerSetAtLast(1, 10.0f);
  h.stepSeconds(3.0);
  EXPECT_EQ(Ring(1)->color, (eng::Color{1, 1, 1, 0.5f}));
  h.stepSeconds(7.1);
  EXPECT_EQ(Ring(1)->color, (eng::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(Needle(1)->GetComponent<eng::Image>()->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(Bg(1)->color, (eng::Color{1, 0, 0, 1}));
}

}  // namespace

// Leaving the table while a message handler waits on one of the table's own tasks: the task
// ends with the table, and the handler, which belongs to the connection and lives on, touches
// nothing of the table after it is gone (the address sanitizer build catches any such touch).
#include <string>

#include "entry_fixture.h"

namespace {

using entrytest::EntryTest;

constexpr int64_t kStageStart = 1'700'000'000'000;

enum class Await {
  RoomEntry,
  RoomPotStart,
  ThreeTileDeal,
  OwnStandUp,
  OwnStandUpAnswer,
  OwnSitDown,
  ArrangeCountdown,
  RebuildCountdown,
  RebuildArrangement,
  BetChips,
  ResultShow,
};

struct LifetimeCase {
  const char* name;
  Await await;
  friend void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }
};

class TableLifetime : public EntryTest, public ::testing::WithParamInterface<LifetimeCase> {
 protected:
  static nlohmann::ordered_json Game() {
    return {{"gameNo", "G-1"},        {"roomPotGame", "Y"}, {"startRoomPotAmt", 1000},
            {"roomPotTotalAmt", 400}, {"totalBetAmt", 300}, {"betPlayer", 88},
            {"betStartTime", 1000},   {"betCurTime", 1000}};
  }
  static nlohmann::ordered_json Tiles() {
    return {{{"top", 1}, {"bottom", 1}},
            {{"top", 0}, {"bottom", 2}},
            {{"top", 3}, {"bottom", 3}},
            {{"top", 1}, {"bottom", 2}}};
  }

  static nlohmann::ordered_json HandEvent(const std::string& stage) {
    return StageEvent(stage, "G-1", 88, Tiles());
  }
  // The rejoin answer of a table in the arrangement stage, the local player holding Tiles().
  static nlohmann::ordered_json ArrangementRejoin() {
    nlohmann::ordered_json answer =
        Room("R-1", 5, 100, "STE", {{0, kMe, "PLY", "CAL"}, {1, 88, "PLY", "CAL"}}, Game());
    answer["card"] = Tiles();
    answer["rank"] = "HIC";
    answer["stageEndTime"] = kStageStart;
    answer["stageEndCurTime"] = kStageStart;
    return answer;
  }

  // Brings a handler to the wait on the table's task.
  void IntoTheAwait(Await a) {
    switch (a) {
      case Await::RoomEntry:
        server.Push(0, standin::ServerFrame(
                           1006, 0, Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}, {1, 88, "PLY"}})));
        // The table is up and filled from the answer; the entry still waits before it opens.
        ASSERT_TRUE(Pump([&] {
          GameManager* t = Table();
          return t && t->roomNo == "R-1" && t->isStageChange && !nm->isInGameLoad;
        }));
        break;
      case Await::ThreeTileDeal:
        Enter(Room("R-1", 5, 100, "STS", {{0, kMe, "PLY", "CAL"}, {1, 88, "PLY", "CAL"}}, Game()));
        server.Push(0, standin::ServerFrame(1020, 1032, HandEvent("THE")));
        // The tiles are flying to the seats.
        ASSERT_TRUE(Pump([&] { return gm->stage == "THE" && gm->isStageChange; }));
        break;
      case Await::OwnStandUpAnswer:
        Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}, {1, 88, "PLY"}}));
        server.Push(0, standin::ServerFrame(1002, 0, {{"sessionId", kMe}}));
        ASSERT_TRUE(Pump([&] { return gm->isMyStand; }));
        break;
      case Await::ArrangeCountdown:
        Enter(Room("R-1", 5, 100, "FOR", {{0, kMe, "PLY", "CAL"}, {1, 88, "PLY", "CAL"}}, Game()));
        server.Push(0, standin::ServerFrame(1020, 1035, HandEvent("STE")));
        ASSERT_TRUE(Pump([&] { return gm->fmGo->activeSelf(); }));
        break;
      case Await::RebuildArrangement:
        // Early in the stage the rejoin skips the countdown: the higher pair is being moved
        // to the front.
        Enter(Room("R-1", 5, 100, "STE", {{0, kMe, "PLY", "CAL"}, {1, 88, "PLY", "CAL"}}, Game()));
        h.engine().wallClock().set(kStageStart + 1000);
        server.Push(0, standin::ServerFrame(1011, 0, ArrangementRejoin()));
        ASSERT_TRUE(Pump([&] { return gm->isPlayAnime; }));
        break;
      case Await::ResultShow: {
        Enter(Room("R-1", 5, 100, "STE", {{0, kMe, "PLY", "CAL"}, {1, 88, "PLY", "CAL"}}, Game()));
        using J = nlohmann::ordered_json;
        J result = HandEvent("END");
        result["winner"] = J::array({J::array({{{"sessionId", 88}, {"winAmt", 400}}})});
        const J share = {{"sessionId", 88}, {"winPotAmt", 400}};
        result["pot"] = J::array({{{"potType", "M"}, {"totalPotAmt", 400}, {"winners", {share}}}});
        server.Push(0, standin::ServerFrame(1020, 1037, result));
        ASSERT_TRUE(Pump([&] { return gm->isResult; }));
        h.step(5);  // the payout is under way
        break;
      }
      case Await::RoomPotStart: {
        Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}, {1, 88, "PLY"}}));
        nlohmann::ordered_json start = {
            {"roomNo", "R-1"},
            {"gameNo", "G-2"},
            {"roomPot", "Y"},
            {"startRoomPotAmt", 1000},
            {"roomPotTotalAmt", 500},
            {"roomPotGame", "Y"},
            {"roomPotProg", "G"},
            {"stage", "STS"},
            {"totalBetAmt", 200},
            {"mission", {{"type", "W"}, {"gubun", ""}, {"value", 0}}},
            {"player",
             {{{"playerIndex", 0}, {"playerType", "PLY"}, {"sessionId", kMe}, {"cashAmt", 900}},
              {{"playerIndex", 1}, {"playerType", "PLY"}, {"sessionId", 88}, {"cashAmt", 900}}}}};
        server.Push(0, standin::ServerFrame(1020, 1031, start));
        ASSERT_TRUE(Pump([&] { return gm->roomPotAnimator->IsTriggerSet("StartRoomPot"); }));
        break;
      }
      case Await::OwnStandUp:
        Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}, {1, 88, "PLY"}}));
        server.Push(0, standin::ServerFrame(1020, 1042, {{"autoByIn", "N"}, {"sessionId", kMe}}));
        ASSERT_TRUE(Pump([&] { return gm->isMyStand; }));
        h.step(3);  // the timers are ended; the seats slide
        break;
      case Await::OwnSitDown:
        Enter(Room("R-1", 5, 100, "NON", {{1, 88, "PLY"}}));
        server.Push(
            0, standin::ServerFrame(
                   1003, 0,
                   {{"playerIndex", 2}, {"playerType", "WAT"}, {"cashAmt", 900}, {"vipLevel", 3}}));
        ASSERT_TRUE(Pump([&] { return gm->isMySit; }));
        h.step(2);  // the seats are drawn to the table's middle
        break;
      case Await::RebuildCountdown: {
        Enter(Room("R-1", 5, 100, "STE", {{0, kMe, "PLY", "CAL"}, {1, 88, "PLY", "CAL"}}, Game()));
        h.engine().wallClock().set(kStageStart + 4500);
        server.Push(0, standin::ServerFrame(1011, 0, ArrangementRejoin()));
        ASSERT_TRUE(Pump([&] { return gm->fmGo->activeSelf(); }));
        break;
      }
      case Await::BetChips: {
        Enter(Room("R-1", 5, 100, "THE", {{0, kMe, "PLY", "CAL"}, {1, 88, "PLY", "CAL"}}, Game()));
        nlohmann::ordered_json bet = {{"roomNo", "R-1"},
                                      {"gameNo", "G-1"},
                                      {"stage", "THE"},
                                      {"totalBetAmt", 600},
                                      {"betPlayer", kMe},
                                      {"betStartTime", 1000},
                                      {"betCurTime", 1000},
                                      {"bet",
                                       {{"sessionId", 88},
                                        {"betStatus", "RAI"},
                                        {"betAmt", 300},
                                        {"totalBetAmt", 400},
                                        {"stageBetAmt", 300},
                                        {"cashAmt", 600}}}};
        server.Push(0, standin::ServerFrame(1020, 1034, bet));
        ASSERT_TRUE(Pump([&] { return nm->_isChipAnime; }));
        h.step(5);  // the chips have flown; the seats' timers end
        break;
      }
    }
  }
};

TEST_P(TableLifetime, LeavingTheTableEndsTheTasksItsHandlersWaitOn) {
  IntoTheAwait(GetParam().await);
  if (HasFatalFailure()) return;
  // The table goes at once, as a scene change takes it.
  h.loadScene("Lobby");
  h.stepSeconds(6);
  EXPECT_FALSE(nm->gameManager);
  // Every handler has ended and let go of what it held.
  EXPECT_FALSE(nm->_isChipAnime);
  EXPECT_FALSE(nm->_isGameStart);
  EXPECT_FALSE(nm->isExitUser);
  EXPECT_TRUE(nm->isDataGet);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableLifetime,
    ::testing::Values(LifetimeCase{"RoomEntryTimers", Await::RoomEntry},
                      LifetimeCase{"RoomPotStartAnimation", Await::RoomPotStart},
                      LifetimeCase{"ThreeTileDeal", Await::ThreeTileDeal},
                      LifetimeCase{"OwnStandUpSeatsSliding", Await::OwnStandUp},
                      LifetimeCase{"OwnStandUpAnswer", Await::OwnStandUpAnswer},
                      LifetimeCase{"OwnSitDownSeatsGathering", Await::OwnSitDown},
                      LifetimeCase{"ArrangeCountdown", Await::ArrangeCountdown},
                      LifetimeCase{"RebuildCountdown", Await::RebuildCountdown},
                      LifetimeCase{"RebuildArrangementSwap", Await::RebuildArrangement},
                      LifetimeCase{"BetChipsAndTimers", Await::BetChips},
                      LifetimeCase{"ResultShow", Await::ResultShow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The table queue's gate behind the five hand-stage events: however a stage handler ends, the
// gate opens once; a handler of a connection that has since been replaced leaves the newer
// connection's gate alone.
#include <string>

#include "standin/game_standin.h"
#include "table/handlers/hand_deals.h"
#include "table/handlers/hand_start.h"
#include "table/handlers/stage_end.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

struct StageCase {
  const char* name;
  eng::Task (*handler)(int32_t, std::string);
  int32_t code;
  const char* stage;
  friend void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }
};

nlohmann::ordered_json StageEvent(const StageCase& c) {
  return {{"roomNo", "R-1"},
          {"gameNo", "G-5"},
          {"stage", c.stage},
          {"totalBetAmt", 0},
          {"stageEndTime", 1000},
          {"stageEndCurTime", 1000},
          {"player", nlohmann::ordered_json::array()}};
}

class StageGate : public TableTest, public ::testing::WithParamInterface<StageCase> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    if (HasFatalFailure()) return;
    SeatMe("WAT");
    gm->stage = "THE";
  }
  // The stage event as the dispatcher hands it over, held back by a stage change in progress.
  eng::TaskHandle StartHeld(const StageCase& c) {
    gm->isStageChange = true;
    nm->isDataGet = false;
    return nm->StartCoroutine(c.handler(c.code, StageEvent(c).dump()));
  }
};

TEST_P(StageGate, AStoppedHandlerOpensTheGate) {
  eng::TaskHandle t = StartHeld(GetParam());
  h.step(5);
  ASSERT_TRUE(t.running());
  ASSERT_FALSE(nm->isDataGet);
  nm->StopCoroutine(t);
  EXPECT_TRUE(nm->isDataGet);
}

TEST_P(StageGate, AHandlerOfAReplacedConnectionLeavesTheNewGateAlone) {
  const StageCase& c = GetParam();
  eng::TaskHandle t = StartHeld(c);
  h.step(3);
  // The connection drops and the drop watch opens a new one; a stage of the new connection
  // holds its gate by the time the old handler gets its turn.
  server.Close(0, 1000);
  ASSERT_TRUE(Pump([&] { return server.connectionCount() == 2 && nm->_isConnecting; }));
  nm->isDataGet = false;
  gm->isStageChange = false;
  ASSERT_TRUE(Pump([&] { return !t.running(); }, 900));
  h.step(2);
  EXPECT_FALSE(nm->isDataGet);
  EXPECT_EQ(gm->gameNo, "");  // nor did its event reach the table
}

INSTANTIATE_TEST_SUITE_P(Table, StageGate,
                         ::testing::Values(StageCase{"HandStart", GameStart, 1031, "STS"},
                                           StageCase{"ThreeTiles", GameThreeStage, 1032, "THE"},
                                           StageCase{"FourthTile", GameFourStage, 1033, "FOR"},
                                           StageCase{"Countdown", GamePreEnd, 1035, "STE"},
                                           StageCase{"Result", GameEnd, 1037, "END"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

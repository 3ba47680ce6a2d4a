// The table's requests as the game server receives them: keys in their order and values.
#include "table_fixture.h"

namespace {

using tabletest::TableTest;
using Keys = std::vector<std::string>;

// One request: the call that triggers it, the command number awaited and the parameter keys in the
// order they must be sent. PrintTo lets a failing case show its name.
struct RequestCase {
  const char* name;
  std::function<void(GameManager&)> act;
  int64_t command;
  Keys keys;
  friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

class TableRequests : public TableTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(TableRequests, GoOutWithTheirKeysInOrder) {
  const RequestCase& c = GetParam();
  // The hand start request carries a gameNo, and EnterRoom leaves the number empty.
  gm->gameNo = "G-42";
  c.act(*gm);
  ASSERT_TRUE(Pump([&] { return Frame(0, c.command).has_value(); }));
  // Copied, because Frame returns a temporary optional and a reference into it would dangle.
  const auto f = *Frame(0, c.command);
  // Comparing the lists catches a wrong order as well as a missing or an extra key.
  EXPECT_EQ(f.parameterKeys, c.keys);
  EXPECT_EQ(f.parameterJson["roomNo"], "R-1");
  EXPECT_EQ(f.parameterJson["sessionId"], kMe);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableRequests,
    ::testing::Values(
        RequestCase{
            "StandUp", [](GameManager& g) { g.StandChair(); }, 1002, {"roomNo", "sessionId"}},
        RequestCase{"SitDown",
                    [](GameManager& g) { g.SitChair(3, false); },
                    1003,
                    {"roomNo", "sessionId", "playerIndex"}},
        RequestCase{"Leave", [](GameManager& g) { g.ExitRoom(); }, 1007, {"roomNo", "sessionId"}},
        RequestCase{"PlayerType",
                    [](GameManager& g) { g.StartCoroutine(g.PlayerTypeChange()); },
                    1008,
                    {"roomNo", "sessionId", "playerType"}},
        RequestCase{"HandStartSeen",
                    [](GameManager& g) { g.ReciveGameStartMessage(); },
                    1014,
                    {"roomNo", "gameNo", "sessionId"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both calls come before any frame runs, so the second meets a request still unanswered. Settle
// gives a second message time to arrive, which makes the single 1003 for seat 3 proof that it was
// held back.
TEST_F(TableTest, SitDownNamesTheSeatAndHoldsASecondRequest) {
  gm->SitChair(3, false);
  gm->SitChair(4, false);
  Settle();
  EXPECT_EQ(TableCommands(), (std::vector<int64_t>{1003}));
  EXPECT_EQ(Frame(0, 1003)->parameterJson["playerIndex"], 3);
  EXPECT_TRUE(gm->isMySitRequest);
}

TEST_F(TableTest, PlayerTypeIsBuiltAtOnceAndSentHalfASecondLater) {
  PlayerData* me = SeatMe();
  me->userImg->color = {0.5f, 0.5f, 0.5f, 0.5f};
  gm->StartCoroutine(gm->PlayerTypeChange());
  EXPECT_EQ(me->userImg->color, (eng::Color{1, 1, 1, 1}));
  // The request must still name "R-1", so the room number has to be read when the task starts, not
  // when it sends.
  gm->roomNo = "R-2";  // a room number written meanwhile does not change the request
  // Stops short of the half second, with two more frames to let out anything sent too early.
  h.stepSeconds(0.4);
  Settle(2);
  EXPECT_FALSE(Frame(0, 1008).has_value());
  ASSERT_TRUE(Pump([&] { return Frame(0, 1008).has_value(); }, 30));
  EXPECT_EQ(Frame(0, 1008)->parameterJson["playerType"], "WAT");
  EXPECT_EQ(Frame(0, 1008)->parameterJson["roomNo"], "R-1");
}

TEST_F(TableTest, NoPlayerTypeWhileTheTableIsChanging) {
  gm->isRoomChanging = true;
  gm->StartCoroutine(gm->PlayerTypeChange());
  // Twice the usual delay, so a request that was merely late would show up too.
  h.stepSeconds(1);
  Settle();
  EXPECT_FALSE(Frame(0, 1008).has_value());
}

// The change runs over two connections: the exit 1007 goes out on connection 0, the server closes
// it, and the client enters again with 1006 on connection 1. The flags and locked buttons are
// checked first, before any frame has run.
TEST_F(TableTest, ChangingTableLeavesTheRoomAndEntersANewOneOnTheReconnection) {
  gm->size = 5;
  gm->stage = "NON";
  gm->OnClickExitRoom("CHA");
  EXPECT_TRUE(gm->isChangeRoom);
  EXPECT_TRUE(nm->_isRoomExitProgress);
  EXPECT_FALSE(gm->exitBt->interactable);
  EXPECT_FALSE(gm->changeBt->interactable);
  // The game server lets the player go and closes the old connection.
  ASSERT_TRUE(Pump([&] { return Frame(0, 1007).has_value(); }));
  server.Close(0, 1000);
  // Looked up on connection 1, since connection 0 already holds the 1006 from the fixture's own
  // entry.
  ASSERT_TRUE(Pump([&] { return Frame(1, 1006).has_value(); }, 900));
  EXPECT_EQ(loading->curSceneName, "InGame");
  EXPECT_TRUE(gm->isRoomChanging);
  const auto f = *Frame(1, 1006);
  EXPECT_EQ(f.parameterKeys,
            (Keys{"size", "pwd", "roomPot", "sessionId", "userNic", "userImg", "userPet",
                  "autoByIn", "pltCode", "version", "authCode", "cardType", "roomNo", "vipLevel"}));
  const auto& p = f.parameterJson;
  EXPECT_EQ(p["size"], 5);
  EXPECT_EQ(p["pwd"], "");
  EXPECT_EQ(p["roomPot"], "Y");
  EXPECT_EQ(p["userNic"], "NICK");
  EXPECT_EQ(p["userImg"], "/profile/7.jpg");
  EXPECT_EQ(p["userPet"], "");
  EXPECT_EQ(p["autoByIn"], "Y");
  EXPECT_EQ(p["pltCode"], user->pltCode);
  EXPECT_EQ(p["version"], "1.0.12");
  EXPECT_EQ(p["authCode"], "auth-1");
  EXPECT_EQ(p["cardType"], "");
  // The new entry still carries the number of the room just left.
  EXPECT_EQ(p["roomNo"], "R-1");
  EXPECT_EQ(p["vipLevel"], 3);
}

// The table is gone once the lobby loads, so the checks after the wait use the loader and the
// server's records, not gm. The list also shows that the exit was sent just once.
TEST_F(TableTest, LeavingSendsTheExitAndReturnsToTheLobby) {
  gm->OnClickExitRoom("EXT");
  EXPECT_TRUE(gm->isExitRoom);
  ASSERT_TRUE(Pump([&] { return loading->curSceneName == "Lobby" && loading->isLoading; }, 900));
  EXPECT_EQ(TableCommands(), (std::vector<int64_t>{1007}));
}

}  // namespace

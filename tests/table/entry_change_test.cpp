// A change of table that goes wrong: the new room refused, or the old room's exit registered
// only after the new table has opened.
#include <string>
#include <vector>

#include "entry_fixture.h"

namespace {

using entrytest::EntryTest;

class ChangeOfTable : public EntryTest {
 protected:
  // Seated at R-1, the player changes table: the old room lets him go and closes the
  // connection, the client reconnects and asks for a new room on connection 1.
  void ChangeTable() {
    Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}, {1, 88, "PLY"}}));
    gm->OnClickExitRoom("CHA");
    ASSERT_TRUE(Pump([&] { return Frame(0, 1007).has_value(); }));
    server.Push(0, standin::ServerFrame(1007, 0, {{"ok", 1}}));
    ASSERT_TRUE(Pump([&] { return http->requestsTo("/game/roomExit").size() == 1; }));
    server.Close(0, 1000);
    ASSERT_TRUE(Pump([&] { return Frame(1, 1006).has_value(); }, 900));
  }
  bool InLobby() const {
    return loading->isLoading && loading->curSceneName == "Lobby" && nm->lobbyManager;
  }
};

struct RefusedCase {
  const char* name;
  int code;
  bool empty;         // code 0 without a parameter
  std::string toast;  // "" none
};

class RefusedChange : public ChangeOfTable, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedChange, ReturnsThePlayerToAUsableLobby) {
  const RefusedCase& c = GetParam();
  ChangeTable();
  if (HasFatalFailure()) return;
  shown.clear();
  server.Push(1, c.empty ? standin::ServerFrameText(1006, 0, "")
                         : standin::ServerFrame(1006, c.code, {{"x", 1}}));
  ASSERT_TRUE(Pump([&] { return InLobby(); }, 900));
  EXPECT_TRUE(server.WaitForEnded(1, std::chrono::seconds(5)));
  EXPECT_FALSE(nm->_isRoomExitProgress);
  EXPECT_FALSE(nm->disconnectCheckCor.running());
  EXPECT_EQ(Shown("toast"),
            c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{S02(c.toast)});
  // The lobby works: the next table entry connects and asks for a room.
  Settle(10);
  lobby = dynamic_cast<LobbyManager*>(nm->lobbyManager.get());
  ASSERT_NE(lobby, nullptr);
  lobby->ChooseStake(0);
  ASSERT_TRUE(h.tap("player5Bt"));
  EXPECT_TRUE(Pump([&] { return Frame(2, 1006).has_value(); }, 900));
}

INSTANTIATE_TEST_SUITE_P(Codes, RefusedChange,
                         ::testing::Values(RefusedCase{"ClosingCode", -3, false, ""},
                                           RefusedCase{"NotEnoughChips", -103, false, "40"},
                                           RefusedCase{"UnlistedCode", -77, false, ""},
                                           RefusedCase{"EmptyAnswer", 0, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeOfTable, AnExitRegisteredLateLeavesTheNewTableOpen) {
  http->Script("/game/roomExit", zbtest::Held());
  ChangeTable();
  if (HasFatalFailure()) return;
  server.Push(1, standin::ServerFrame(
                     1006, 0, Room("R-2", 5, 100, "NON", {{0, kMe, "PLY"}, {2, 55, "PLY"}})));
  ASSERT_TRUE(Pump([&] { return nm->isInGameLoad && gm->roomNo == "R-2" && !gm->isStageChange; }));
  http->AnswerHeld(zbtest::Json(R"({"code":0})"));
  Settle(10);
  EXPECT_TRUE(nm->isInGameLoad);
  // The new table takes its events.
  server.Push(1, standin::ServerFrame(1020, 1029, {{"sessionId", 55}}));
  EXPECT_TRUE(Pump([&] { return gm->Seat(2)->isNOF; }));
}

}  // namespace

// Seat numbers from the server that the table does not have are ignored, never wrapped onto a
// real seat: in the room entry, in a newcomer's or a mover's event, in the local player's own
// sit-down and in the rebuild after a reconnection.
#include <set>
#include <string>
#include <vector>

#include "entry_fixture.h"

namespace {

using entrytest::EntryTest;
using entrytest::Player;

// The tests compare the whole seating before and after, so a player put on a wrong seat shows
// wherever he lands.
class SeatBounds : public EntryTest {
 protected:
  // Who sits where, by display seat.
  std::vector<int64_t> Seating() const {
    // An empty seat appears as 0.
    std::vector<int64_t> out;
    for (int i = 0; i < gm->size; ++i) out.push_back(gm->Seat(i)->sessionId);
    return out;
  }
  // Serves for a mover too: event 1043 is sent with the same fields and the id of a player already
  // seated.
  static nlohmann::ordered_json Newcomer(int index, int64_t sessionId) {
    return {{"playerIndex", index}, {"playerType", "WAT"},   {"sessionId", sessionId},
            {"userNic", "N"},       {"userImg", "/p/n.jpg"}, {"vipLevel", 1},
            {"cashAmt", 500}};
  }
};

// Wrapped by the size of 5, seats 5 and 40 would fall on the local player's seat 0 and -1 on seat
// 4.
TEST_F(SeatBounds, AnEntryFillsOnlyTheSeatsTheTableHas) {
  Enter(Room("R-1", 5, 100, "NON",
             {{0, kMe, "PLY"}, {1, 88, "PLY"}, {5, 500, "PLY"}, {-1, 501, "PLY"}, {40, 502}}));
  EXPECT_EQ(Seating(), (std::vector<int64_t>{kMe, 88, 0, 0, 0}));
}

// Player 88 has a valid seat but stays out as well, since the table has no own seat to be turned
// round.
TEST_F(SeatBounds, AnEntryWhoseLocalPlayerHasNoSeatOfTheTableSeatsNobody) {
  Enter(Room("R-1", 5, 100, "NON", {{7, kMe, "PLY"}, {1, 88, "PLY"}}));
  EXPECT_EQ(Seating(), (std::vector<int64_t>{0, 0, 0, 0, 0}));
}

TEST_F(SeatBounds, SeatEventsForSeatsTheTableLacksChangeNoSeat) {
  struct Case {
    const char* what;
    int code;
    nlohmann::ordered_json parameter;
  };
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}, {1, 88, "PLY"}}));
  const std::vector<int64_t> before = Seating();
  // Wrapped by 5, these indexes would give seats 0, 2 and 4. The mover, 88, must also keep his old
  // seat 1.
  const Case cases[] = {
      {"a newcomer beyond the last seat", 1025, Newcomer(5, 600)},
      {"a newcomer below the first seat", 1025, Newcomer(-3, 601)},
      {"a player moving beyond the last seat", 1043, Newcomer(9, 88)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Push(0, standin::ServerFrame(1020, c.code, c.parameter));
    // Nothing is expected to change, so there is no condition to pump for; a fixed number of steps
    // gives a wrong change time to appear.
    Settle(15);
    EXPECT_EQ(Seating(), before);
  }
}

TEST_F(SeatBounds, ASitDownOnASeatTheTableLacksKeepsTheTableAsItIs) {
  Enter(Room("R-1", 5, 100, "NON", {{1, 88, "PLY"}, {3, 99, "PLY"}}));
  const std::vector<int64_t> before = Seating();
  // Both sit flags must fall although nobody is seated; otherwise the player could not ask again.
  gm->isMySitRequest = true;
  // Seat 6 wrapped by 5 would be seat 1, on top of player 88.
  server.Push(
      0,
      standin::ServerFrame(
          1003, 0, {{"playerIndex", 6}, {"playerType", "WAT"}, {"cashAmt", 900}, {"vipLevel", 3}}));
  ASSERT_TRUE(Pump([&] { return !gm->isMySitRequest && !gm->isMySit; }));
  Settle(10);
  EXPECT_EQ(Seating(), before);
  EXPECT_TRUE(gm->exitBt->interactable);  // the buttons came back
}

TEST_F(SeatBounds, ARebuildSeatsOnlyTheSeatsTheTableHas) {
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "WAT"}, {1, 88, "WAT"}}));
  nlohmann::ordered_json answer =
      Room("R-1", 5, 100, "NON", {{0, kMe, "WAT"}, {1, 88, "WAT"}, {8, 700, "WAT"}});
  server.Push(0, standin::ServerFrame(1011, 0, answer));
  // The expected seating equals the one before, so it can't tell that the answer was handled; the
  // 1015 frame serves as the sign. Player 700, wrapped from 8, would show on seat 3.
  ASSERT_TRUE(Pump([&] { return Frame(0, 1015).has_value(); }));
  Settle(5);
  EXPECT_EQ(Seating(), (std::vector<int64_t>{kMe, 88, 0, 0, 0}));
}

}  // namespace

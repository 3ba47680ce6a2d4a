// The local game server's fault switches: how they are written, and what each does to the
// connections of the human players at the table.
#include <gtest/gtest.h>

#include "local_server_fixture.h"
#include "standin/local_faults.h"

namespace {

using localtest::Event;
using localtest::Json;
using localtest::Reply;
using localtest::World;

// An index into the stakes, not an amount: GameUrl turns it into the address of the tables played
// at 1,000 chips.
constexpr size_t kStake1000 = 2;

// A refused text fails the test through EXPECT but does not stop it; value_or then hands back a
// default fault, so an empty optional is never dereferenced.
standin::Fault Parse(const std::string& text) {
  std::string error;
  auto f = standin::ParseFault(text, &error);
  EXPECT_TRUE(f) << text << ": " << error;
  return f.value_or(standin::Fault{});
}

TEST(LocalFaultsTest, SwitchesAreReadOrRefusedWithAReason) {
  const standin::Fault drop = Parse("drop:FOR@2");
  EXPECT_EQ(drop.kind, standin::Fault::Kind::Drop);
  EXPECT_EQ(drop.stage, "FOR");
  EXPECT_EQ(drop.hand, 2);
  // With no "@" part the switch applies to the first hand.
  EXPECT_EQ(Parse("malformed:THE").hand, 1);
  const standin::Fault delay = Parse("delay:1009:2500");
  EXPECT_EQ(delay.kind, standin::Fault::Kind::Delay);
  EXPECT_EQ(delay.command, 1009);
  EXPECT_EQ(delay.delayMs, 2500);
  // Each text breaks one rule: a missing part, an unknown stage, a hand below 1, a missing or
  // non-numeric number, an unknown kind.
  for (const char* bad : {"drop", "drop:XYZ", "drop:FOR@0", "delay:1009", "delay:x:5",
                          "explode:FOR", "malformed:THE@two"}) {
    // Declared inside the loop so that the reason given for one text cannot pass for the next
    // one's.
    std::string error;
    EXPECT_FALSE(standin::ParseFault(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

class LocalFaultTableTest : public ::testing::Test {
 protected:
  std::unique_ptr<localtest::Client> EnterWith(World& w, const standin::LocalAccount& a) {
    auto c = w.Connect(w.GameUrl(kStake1000));
    c->Send(1006, World::Entry(a, 5));
    EXPECT_EQ(w.Await(*c, Reply(1006))->code, 0);
    return c;
  }
};

TEST_F(LocalFaultTableTest, ADropCutsThePlayerAtTheChosenStageOfTheChosenHand) {
  World w(5, {Parse("drop:THE")});
  const standin::LocalAccount a = w.Account();
  auto c = EnterWith(w, a);
  ASSERT_TRUE(w.AwaitWithin(*c, Event(1031), 10000));
  // At most 100 steps of 100 ms, which is ten seconds on the server's clock; the 1 ms of real
  // sleep lets the close travel over the socket.
  for (int i = 0; i < 100 && !c->ended(); ++i) {
    w.now += 100;
    w.servers->Tick(w.now);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(c->ended());
  EXPECT_FALSE(c->Has(Event(1032))) << "cut before the deal was announced";
  // A new connection rejoins the hand, and the switch does not fire again.
  auto again = w.Connect(w.GameUrl(kStake1000));
  // The room number is read from tableOf, which works only because the player keeps his place at
  // the table after the cut.
  again->Send(1011, Json{{"sessionId", a.sessionId},
                         {"authCode", a.authCode},
                         {"roomNo", w.servers->game().tableOf(a.sessionId)->config().roomNo}});
  auto r = w.Await(*again, Reply(1011));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->code, 0);
  EXPECT_EQ(r->p["stage"], "THE");
  // Playing on as far as 1033 with the connection still open shows that the fault fired once only.
  EXPECT_TRUE(w.AwaitWithin(*again, Event(1033), 40000));
  EXPECT_FALSE(again->ended());
}

TEST_F(LocalFaultTableTest, MalformedFramesComeAtTheStageAndTheTablePlaysOn) {
  World w(5, {Parse("malformed:THE")});
  const standin::LocalAccount a = w.Account();
  auto c = EnterWith(w, a);
  ASSERT_TRUE(w.AwaitWithin(*c, Event(1031), 10000));
  // Counted after 1031 has come, so the difference below covers the four bad frames and the 1032
  // that ends the wait: five at least, with room for ordinary frames in between.
  const size_t before = c->messages();
  ASSERT_TRUE(w.AwaitWithin(*c, Event(1032), 10000));
  // Four frames: broken JSON, a parameter that is not JSON, mistyped keys, a string command.
  EXPECT_GE(c->messages() - before, 5u);
  // Counts only two of the four kinds: frames whose parameter came out null, and a 1025 whose
  // sessionId is not a number.
  size_t unreadable = 0;
  for (const auto& f : c->All())
    if (f.p.is_null() || (f.code == 1025 && !f.p["sessionId"].is_number())) ++unreadable;
  EXPECT_GE(unreadable, 2u);
}

TEST_F(LocalFaultTableTest, ADelayedReplyComesOnlyOnceItsTimeHasPassed) {
  World w(5, {Parse("delay:2001:2000")});
  const standin::LocalAccount a = w.Account();
  auto c = w.Connect(w.GameUrl(kStake1000));
  c->Send(2001, Json{{"sessionId", a.sessionId}});
  EXPECT_FALSE(w.Await(*c, Reply(2001), std::chrono::milliseconds(200))) << "held back";
  // The delay runs on w.now, which the test moves by hand: 1900 is still 100 short of the 2000
  // asked for, and the next step reaches it exactly.
  w.now += 1900;
  EXPECT_FALSE(w.Await(*c, Reply(2001), std::chrono::milliseconds(100)));
  w.now += 100;
  auto f = w.Await(*c, Reply(2001));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->code, 0);
}

}  // namespace

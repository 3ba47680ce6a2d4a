// The connection dropped at every step of a stay at the table: connecting, the room entry,
// sitting down, each stage of a hand, the countdown, the result show and the rebuild itself.
// After each drop the client reconnects once where it reconnects at all, rebuilds the table
// from the rejoin answer with the local player seated, his bet and his tiles, opens the gate,
// and applies nothing that came on the old connection afterwards.
#include <functional>
#include <string>
#include <vector>

#include "entry_fixture.h"
#include "table/card_data.h"

namespace {

using entrytest::EntryTest;
using entrytest::Player;

constexpr int64_t kStageStart = 1'700'000'000'000;
constexpr int64_t kOther = 88;   // plays the hand, server seat 1
constexpr int64_t kWaiter = 99;  // waits, server seat 3: the old connection's last words name him

enum class Step {
  Connect,
  Entry1006,
  Entry1004,
  Sit,
  HandStart,
  ThreeTiles,
  FourthTile,
  Countdown,
  ResultShow,
  Rebuild1011,
  Rebuild1015,
};

struct DropCase {
  const char* name;
  Step step;
  const char* rejoinStage;  // the stage the server is in when the client rejoins
  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

// The local player's tiles in the rejoined hand: front pair 9, back pair 4, nothing to swap.
const std::vector<std::pair<int, int>> kTiles = {{3, 3}, {1, 2}, {1, 1}, {0, 2}};

class TableDrop : public EntryTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    if (HasFatalFailure()) return;
    h.engine().wallClock().set(kStageStart + 1000);  // one second into any arrangement stage
    server.SetRule(1011, [this](const standin::RecordedFrame&) {
      const int n = ++rejoins;
      return std::vector<std::string>{standin::ServerFrame(1011, 0, RejoinAnswer(n))};
    });
    server.SetRule(1015, [this](const standin::RecordedFrame&) {
      ++betAsks;
      if (holdFirstBetAnswer && betAsks == 1) return std::vector<std::string>{};
      nlohmann::ordered_json p = {
          {"player",
           {{{"sessionId", kMe}, {"bet", {{"betStatus", "CAL"}, {"stageBetAmt", 100.0}}}}}}};
      return std::vector<std::string>{standin::ServerFrame(1015, 0, p)};
    });
  }

  static nlohmann::ordered_json Game(const std::string& gameNo) {
    return {{"gameNo", gameNo},       {"roomPotGame", "N"}, {"startRoomPotAmt", 1000},
            {"roomPotTotalAmt", 400}, {"totalBetAmt", 300}, {"betPlayer", kOther},
            {"betStartTime", 1000},   {"betCurTime", 1500}};
  }
  static nlohmann::ordered_json Tiles() {
    nlohmann::ordered_json card = nlohmann::ordered_json::array();
    for (auto [top, bottom] : kTiles) card.push_back({{"top", top}, {"bottom", bottom}});
    return card;
  }
  // What the server knows of the room when the client rejoins (the `n`th rejoin).
  nlohmann::ordered_json RejoinAnswer(int n) const {
    nlohmann::ordered_json me = {
        {"playerType", "PLY"},
        {"bet", {{"betStatus", "CAL"}, {"stageBetAmt", 100.0}, {"totalBetAmt", 200.0}}},
        {"sessionId", kMe},
        {"betStatus", "CAL"},
        {"playerIndex", 0},
        {"userNic", "NICK"},
        {"userImg", "/profile/77.jpg"},
        {"vipLevel", 3},
        {"cashAmt", 800}};
    nlohmann::ordered_json a =
        Room("R-1", 5, 100, rejoinStage, {{1, kOther, "PLY", "RAI", 200}, {3, kWaiter, "WAT"}},
             Game("G-7"));
    a["player"].insert(a["player"].begin(), me);
    a["card"] = Tiles();
    a["rank"] = "HIC";
    // The first rejoin of a drop during the rebuild comes late in the stage: its countdown runs.
    const bool late = GetParam().step == Step::Rebuild1011 && n == 1;
    a["stageEndTime"] = late ? kStageStart - 4000 : kStageStart;
    a["stageEndCurTime"] = a["stageEndTime"];
    return a;
  }

  // The room as the entry answer gives it, the local player seated or not.
  nlohmann::ordered_json Entry(const std::string& stage, bool seated) const {
    std::vector<Player> players = {{1, kOther, "PLY", "CAL", 100}, {3, kWaiter, "WAT"}};
    if (seated) players.insert(players.begin(), Player{0, kMe, "PLY", "CAL", 100});
    return Room("R-1", 5, 100, stage, players, Game("G-6"));
  }
  void Enter(const std::string& stage, bool seated = true) {
    EntryTest::Enter(Entry(stage, seated));
  }

  void Push(int command, int code, const nlohmann::ordered_json& p) {
    server.Push(conn, standin::ServerFrame(command, code, p));
  }
  void Event(int code, const nlohmann::ordered_json& p) { Push(1020, code, p); }
  static nlohmann::ordered_json HandEvent(const std::string& stage) {
    return StageEvent(stage, "G-6", kOther, Tiles());
  }

  // The old connection's last frame: the waiting player turns into something the rejoin
  // answer does not know.
  void LastWords() { Event(1040, {{"sessionId", kWaiter}, {"playerType", "XXX"}}); }

  void Drop() {
    server.Close(conn, 1000);
    ++conn;
  }

  // Seated at a table in `entryStage`, the stage event `code` comes; the connection drops once
  // its handler is `midway`, right after the old connection's last frame.
  void DropDuringStage(const std::string& entryStage, int code, const nlohmann::ordered_json& event,
                       const std::function<bool()>& midway) {
    Enter(entryStage);
    Event(code, event);
    ASSERT_TRUE(Pump(midway));
    LastWords();
    Drop();
  }

  // Steps until the table is rebuilt on connection `conn` and the local player's bet is back.
  bool Rebuilt() {
    return Pump(
        [&] {
          GameManager* t = Table();
          return t && betAsks >= 1 && Frame(conn, 1015).has_value() && nm->isInGameLoad &&
                 !nm->reconnectRoomCor.running() && t->Seat(0)->playerStageBetAmt == 100 &&
                 t->Seat(0)->playerBetStatus == "CAL";
        },
        1500);
  }

  // The tiles the local seat shows, in its arrangement.
  std::vector<std::pair<int, int>> MyTiles(int n) const {
    std::vector<std::pair<int, int>> out;
    for (int j = 0; j < n; ++j) {
      const CardData* t = gm->Seat(0)->cardData[j].get();
      out.emplace_back(t->topValue, t->bottomValue);
    }
    return out;
  }

  size_t CountOn(int c, int64_t command) const {
    size_t n = 0;
    for (const auto& f : server.frames(c)) n += f.command == command;
    return n;
  }

  const char* rejoinStage = "THE";
  int conn = 0;  // the connection the server speaks on
  int rejoins = 0;
  int betAsks = 0;
  bool holdFirstBetAnswer = false;
};

TEST_P(TableDrop, TheClientComesBackToTheSameSeatAndNothingOldFollows) {
  const DropCase& c = GetParam();
  rejoinStage = c.rejoinStage;
  int drops = 1;

  switch (c.step) {
    case Step::Connect: {
      // The lobby's socket has opened and asked for a room; it drops before the answer.
      LastWords();
      Drop();
      Settle(30);
      h.stepSeconds(3);
      EXPECT_EQ(server.connectionCount(), 1);  // no table: nothing to rejoin
      EXPECT_EQ(h.engine().scenes().activeName(), "Lobby");
      EXPECT_FALSE(nm->gameManager);
      // The lobby still works.
      lobby->ChooseStake(0);
      ASSERT_TRUE(h.tap("player5Bt"));
      EXPECT_TRUE(Pump([&] { return Frame(1, 1006).has_value(); }, 900));
      return;
    }
    case Step::Entry1006:
    case Step::Entry1004:
      // The answer and the old connection's last frame arrive, then the connection drops
      // while the table is still being brought up.
      server.PushAll(
          0, {standin::ServerFrame(c.step == Step::Entry1006 ? 1006 : 1004, 0, Entry("THE", true)),
              standin::ServerFrame(1020, 1040, {{"sessionId", kWaiter}, {"playerType", "XXX"}})});
      Drop();
      break;
    case Step::Sit:
      Enter("THE", false);
      gm->Seat(2)->OnClickSitChair();
      ASSERT_TRUE(Pump([&] { return Frame(0, 1003).has_value(); }));
      ASSERT_TRUE(gm->isMySitRequest);
      LastWords();
      Drop();
      break;
    case Step::HandStart: {
      nlohmann::ordered_json start = HandEvent("STS");
      start["player"] = {
          {{"playerIndex", 0}, {"playerType", "PLY"}, {"sessionId", kMe}, {"cashAmt", 900}},
          {{"playerIndex", 1}, {"playerType", "PLY"}, {"sessionId", kOther}, {"cashAmt", 900}},
          {{"playerIndex", 3}, {"playerType", "WAT"}, {"sessionId", kWaiter}, {"cashAmt", 900}}};
      DropDuringStage("NON", 1031, start, [&] { return gm->stage == "STS" && gm->isStageChange; });
      break;
    }
    case Step::ThreeTiles:
      DropDuringStage("STS", 1032, HandEvent("THE"),
                      [&] { return gm->stage == "THE" && gm->isStageChange; });
      break;
    case Step::FourthTile:
      DropDuringStage("THE", 1033, HandEvent("FOR"),
                      [&] { return gm->stage == "FOR" && gm->isStageChange; });
      break;
    case Step::Countdown:
      DropDuringStage("FOR", 1035, HandEvent("STE"), [&] { return gm->fmGo->activeSelf(); });
      break;
    case Step::ResultShow: {
      nlohmann::ordered_json result = HandEvent("END");
      using J = nlohmann::ordered_json;
      const J win = {{"sessionId", kOther}, {"winAmt", 400}};
      result["winner"] = J::array({J::array({win})});
      const J share = {{"sessionId", kOther}, {"winPotAmt", 400}};
      const J pot = {{"potType", "M"}, {"totalPotAmt", 400}, {"winners", J::array({share})}};
      result["pot"] = J::array({pot});
      DropDuringStage("STE", 1037, result, [&] { return gm->isResult; });
      break;
    }
    case Step::Rebuild1011:
      Enter("FOR");
      Drop();
      // The first rejoin's countdown runs when the connection drops again.
      ASSERT_TRUE(Pump([&] { return rejoins == 1 && gm->fmGo->activeSelf(); }, 900));
      Drop();
      drops = 2;
      break;
    case Step::Rebuild1015:
      holdFirstBetAnswer = true;
      Enter("THE");
      Drop();
      ASSERT_TRUE(Pump([&] { return betAsks == 1; }, 900));
      Drop();
      drops = 2;
      break;
  }

  if (HasFatalFailure()) return;
  if (c.step == Step::ResultShow) {
    // A result on screen is left alone by the rejoin: the hand is over and the table resets.
    ASSERT_TRUE(Pump([&] { return Frame(1, 1011).has_value() && gm->stage == "NON"; }, 900));
  } else {
    ASSERT_TRUE(Rebuilt());
  }
  gm = Table();
  ASSERT_TRUE(gm);
  ASSERT_TRUE(Pump([&] { return nm->isDataGet && !gm->isStageChange; }, 900));
  // Whatever the old connection's stage handlers still had to do is done: the longest, a
  // result show, ends within seven seconds.
  for (int i = 0; i < 7; ++i) {
    h.stepSeconds(1);
    Settle(5);
  }

  // One reconnection per drop, each rejoining once.
  EXPECT_EQ(server.connectionCount(), 1 + drops);
  for (int k = 1; k <= drops; ++k) EXPECT_EQ(CountOn(k, 1011), 1u) << "connection " << k;
  EXPECT_EQ(h.engine().scenes().activeName(), "InGame");

  // Seated where the server says, with his bet and his tiles.
  PlayerData* me = gm->Seat(0);
  EXPECT_EQ(me->sessionId, kMe);
  EXPECT_EQ(gm->Seat(1)->sessionId, kOther);
  EXPECT_EQ(gm->Seat(3)->sessionId, kWaiter);
  if (c.step != Step::ResultShow) {
    EXPECT_EQ(gm->stage, c.rejoinStage);
    EXPECT_EQ(me->playerBetStatus, "CAL");
    EXPECT_EQ(me->playerTotalBetAmt, 200);
    const int dealt = std::string(c.rejoinStage) == "THE" ? 3 : 4;
    const std::vector<std::pair<int, int>> dealtTiles(kTiles.begin(), kTiles.begin() + dealt);
    EXPECT_EQ(MyTiles(dealt), dealtTiles);
    EXPECT_FALSE(gm->isMySitRequest);
  } else {
    EXPECT_EQ(CountOn(1, 1015), 0u);
  }
  // In the arrangement stage the arrangement goes in once, on the new connection.
  if (std::string(c.rejoinStage) == "STE") {
    size_t submitted = 0;
    for (int k = 0; k <= drops; ++k) submitted += CountOn(k, 1010);
    EXPECT_EQ(submitted, 1u);
    EXPECT_EQ(CountOn(drops, 1010), 1u);
  }

  // Nothing of the old connection came after the rejoin.
  EXPECT_EQ(gm->Seat(3)->playerType, "WAT");
  // Nothing held: the flags the handlers take are free, the gate is open.
  EXPECT_TRUE(nm->isDataGet);
  EXPECT_FALSE(gm->isPlayAnime);
  EXPECT_FALSE(nm->_isChipAnime);
  EXPECT_FALSE(nm->_isGameStart);
  EXPECT_FALSE(nm->isExitUser);
  EXPECT_FALSE(gm->isMyStand);
  EXPECT_FALSE(gm->isMySit);
}

INSTANTIATE_TEST_SUITE_P(Steps, TableDrop,
                         ::testing::Values(DropCase{"Connect", Step::Connect, "THE"},
                                           DropCase{"RoomEntry", Step::Entry1006, "THE"},
                                           DropCase{"InvitedEntry", Step::Entry1004, "THE"},
                                           DropCase{"SitDown", Step::Sit, "THE"},
                                           DropCase{"HandStart", Step::HandStart, "THE"},
                                           DropCase{"ThreeTiles", Step::ThreeTiles, "THE"},
                                           DropCase{"FourthTile", Step::FourthTile, "FOR"},
                                           DropCase{"Countdown", Step::Countdown, "STE"},
                                           DropCase{"ResultShow", Step::ResultShow, "THE"},
                                           DropCase{"RebuildItself", Step::Rebuild1011, "STE"},
                                           DropCase{"RebuildsBetAnswer", Step::Rebuild1015, "FOR"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

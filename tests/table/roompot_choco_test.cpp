// The choco-coin button, the choco table and the room-pot mission caption.
#include "engine/audio.h"
#include "table/room_pot_choco.h"
#include "table/room_pot_links.h"
#include "table/room_pot_result_chip.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Checks the room-pot panel through its coroutines: the balance on its button, the table of ranks
// and amounts, the mission caption, and the timed animations for a start, a reward and a win.
// Answers are scripted per address, a task is run on the panel, and the results are read from gm's
// texts and objects and from user->chocoAmt. The animation tests step the clock to just before and
// just after a change, so their step lengths belong together.
class RoomPotTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // A failed ASSERT in the base leaves just that function, so without this check the setup would
    // go on with a table that may not exist.
    if (HasFatalFailure()) return;
    // The argument true includes inactive objects, so the panel is found even while it is hidden.
    rp = gm->gameObject()->GetComponentInChildren<RoomPotChoco>(true);
    ASSERT_NE(rp, nullptr);
  }
  // Runs a task of the panel until its call was answered and taken.
  void Run(eng::Task t) {
    rp->StartCoroutine(std::move(t));
    h.stepSeconds(1);
  }
  // Returns copies of the texts, so a list taken before a call can be compared with the labels
  // after it.
  std::vector<std::string> RankLabels() const {
    std::vector<std::string> out;
    for (const auto& t : gm->rpRankText) out.push_back(t->text);
    return out;
  }
  RoomPotChoco* rp = nullptr;
};

// Below a million the amount is written out with dots, 999999 as "999.999". From 1000000 on it is
// shortened, to "1M".
TEST_F(RoomPotTest, ButtonShowsTheFullFormUpToTheMillion) {
  const std::pair<double, std::string> cases[] = {{999999, "999.999"}, {1000000, "1M"}, {0, "0"}};
  for (const auto& [amount, shown] : cases) {
    // std::to_string writes a double with six decimals, so the balance arrives as 999999.000000
    // and has to be read as a number with a fraction.
    http->Script("/choco/userChoco",
                 zbtest::Json(R"({"code":0,"data":{"chocoAmt":)" + std::to_string(amount) + "}}"));
    Run(rp->GetChocoAmt());
    EXPECT_EQ(user->chocoAmt, amount);
    EXPECT_EQ(gm->rpBtText->text, shown) << amount;
  }
  const auto sent = http->requestsTo("/choco/userChoco").back();
  EXPECT_EQ(sent.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "authCode"}));
}

TEST_F(RoomPotTest, AnAnswerWithoutABalanceChangesNothing) {
  // In turn: no data, data without the balance, a balance that is text, data that is a list, and a
  // body that is no JSON.
  const zbtest::FakeAnswer answers[] = {
      zbtest::Json(R"({"code":0})"),
      zbtest::Json(R"({"code":0,"data":{}})"),
      zbtest::Json(R"({"code":0,"data":{"chocoAmt":"lots"}})"),
      zbtest::Json(R"({"code":0,"data":[1,2]})"),
      zbtest::Json("not json"),
  };
  // A marker that no balance would produce, so a rewritten text is noticed even if it shows the
  // old amount.
  gm->rpBtText->text = "before";
  for (const auto& answer : answers) {
    // Both tasks update the balance, each from its own address, so both are given the same faulty
    // answer.
    http->Script("/choco/userChoco", answer);
    http->Script("/game/chocoMission", answer);
    Run(rp->GetChocoAmt());
    Run(rp->CoinMissionCor());
    EXPECT_EQ(user->chocoAmt, 1234567) << answer.body;
    EXPECT_EQ(gm->rpBtText->text, "before") << answer.body;
  }
}

TEST_F(RoomPotTest, TheButtonLoadsTheTableRowByRow) {
  // Entries are matched to rows by position. Entry 1 is SMS, but row 1 has another label, so its
  // 300 is skipped, while entry 2 fits row 2 and gives 150. The rank 7 is no text and fits
  // nothing, the amount "x" counts as 0, and the seventh entry has no row left.
  http->Script("/game/chocoMission", zbtest::Json(R"({"code":-1,"data":{"chocoAmt":2500000,
      "list":[{"rank":"DOS","chocoAmt":600},{"rank":"SMS","chocoAmt":300},
              {"rank":"SMS","chocoAmt":150},{"rank":7},{"rank":"SDS","chocoAmt":"x"},
              {"rank":"HIC","chocoAmt":10},{"rank":"HIC","chocoAmt":5}]}})"));
  // Taken before the tap, because rows 1 and 3 must still have these labels afterwards.
  const auto before = RankLabels();
  ASSERT_TRUE(h.tap("rpBt"));
  h.stepSeconds(1);

  const auto sent = http->requestsTo("/game/chocoMission");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "stake", "gameCode", "authCode"}));
  EXPECT_EQ(sent[0].field("stake"), "100");
  EXPECT_EQ(user->chocoAmt, 2500000);  // the answer's data is used whatever its code
  // The same balance is written in two ways: shortened on the button and in full inside the panel.
  EXPECT_EQ(gm->rpBtText->text, "2.5M");
  EXPECT_EQ(gm->myRpCoinText->text, "2.500.000");
  // Rows whose label is not the entry's rank keep what they showed; the extra entry is dropped.
  EXPECT_EQ(gm->coin_rankList, (std::vector<std::string>{"DOS", "SMS", "SDS", "HIC"}));
  EXPECT_EQ(gm->coin_chocoAmt, (std::vector<int64_t>{600, 150, 0, 10}));
  EXPECT_EQ(gm->rpCoinText[0]->text, "600");
  EXPECT_EQ(gm->rpCoinText[1]->text, "");
  EXPECT_EQ(gm->rpCoinText[2]->text, "150");
  EXPECT_EQ(gm->rpCoinText[3]->text, "");
  EXPECT_EQ(gm->rpCoinText[5]->text, "10");
  // Matched rows are named by their rank ("HIC" has no special name).
  EXPECT_EQ(RankLabels(),
            (std::vector<std::string>{"Double", before[1], "Small", before[3], "Six Devil", ""}));
  EXPECT_TRUE(gm->rpPanel->activeSelf());
  EXPECT_EQ(gm->rpBottomText->text, S03("17"));
}

// An empty list and a missing one differ. The first opens the panel with the rows it had, the
// second closes it, although the balance in that answer is still taken.
TEST_F(RoomPotTest, TheListDecidesWhetherTheTableShows) {
  http->Script("/game/chocoMission",
               zbtest::Json(R"({"data":{"list":[{"rank":"DOS","chocoAmt":9}]}})"));
  Run(rp->CoinMissionCor());
  ASSERT_EQ(gm->coin_chocoAmt, (std::vector<int64_t>{9}));

  http->Script("/game/chocoMission", zbtest::Json(R"({"data":{"list":[]}})"));
  // Closed by hand first, so that the empty list can be seen to open it.
  gm->rpPanel->SetActive(false);
  Run(rp->CoinMissionCor());
  EXPECT_TRUE(gm->rpPanel->activeSelf());  // shown with its previous rows
  EXPECT_EQ(gm->coin_chocoAmt, (std::vector<int64_t>{9}));
  EXPECT_EQ(gm->rpCoinText[0]->text, "9");

  http->Script("/game/chocoMission", zbtest::Json(R"({"data":{"chocoAmt":1}})"));
  Run(rp->CoinMissionCor());
  EXPECT_FALSE(gm->rpPanel->activeSelf());
  EXPECT_EQ(user->chocoAmt, 1);
}

TEST_F(RoomPotTest, TheRowsNameTheirRanks) {
  http->Script("/game/chocoMission",
               zbtest::Json(R"({"data":{"list":[{"rank":"DOS","chocoAmt":9},{"rank":"X"}]}})"));
  Run(rp->CoinMissionCor());
  EXPECT_EQ(gm->rpRankText[0]->text, "Double");
  // The rank X ends as an empty label and not as its raw code.
  EXPECT_EQ(gm->rpRankText[1]->text, "");
}

// Type "W" gives its caption alone, whatever the total. Type "M" puts the text for the kind in
// front of the total, and an unknown kind such as "Q" leaves that text empty but keeps the total.
TEST_F(RoomPotTest, MissionCaptionByTypeAndKind) {
  struct Case {
    std::string type, gubun;
    std::string caption;
  };
  const Case cases[] = {
      {"W", "F", S03("07")},
      {"M", "F", S03("04") + ",Total 3"},
      {"M", "B", S03("05") + ",Total 3"},
      {"M", "S", S03("06") + ",Total 3"},
      {"M", "Q", ",Total 3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rp->RPMissionConverter(c.type, c.gubun, 3), c.caption) << c.type << c.gubun;
  EXPECT_TRUE(gm->rpMissionWin->gameObject()->activeSelf());
  EXPECT_EQ(gm->rpMissionWin->sprite, gm->rpMissionWinSprites[0]);
  // The picture follows the language at the time of the call, so a change takes effect with the
  // next caption.
  user->languageType = "idn";
  rp->RPMissionConverter("W", "", 0);
  EXPECT_EQ(gm->rpMissionWin->sprite, gm->rpMissionWinSprites[1]);
}

TEST_F(RoomPotTest, StartAnimationShowsTheMissionAfterThreeAndAHalfSeconds) {
  rp->StartCoroutine(rp->StartRoomPotAnimation());
  h.step(1);
  EXPECT_TRUE(gm->roomPotAnimator->IsTriggerSet("StartRoomPot"));
  bool played = false;
  // The log holds clip paths, so the clip is looked for as a part of the entry.
  for (const auto& e : eng::GetAudioLog(h.engine()).entries())
    played = played || e.clip.find("InGame/roompot_start") != std::string::npos;
  EXPECT_TRUE(played);
  // The mission has to appear between 3.3 s and 3.6 s after the start.
  h.stepSeconds(3.3);
  EXPECT_FALSE(gm->rpMissionGo->activeSelf());
  h.stepSeconds(0.3);
  EXPECT_TRUE(gm->rpMissionGo->activeSelf());
}

}  // namespace

namespace {

// Nothing flies without both a seated player and a reward. A seated player without a reward still
// takes the full three seconds, while without a player the task is over at once.
TEST_F(RoomPotTest, TheRewardFliesToTheButtonAndTheTaskTakesThreeSeconds) {
  struct Case {
    bool seated;
    double reward;
    double lasts;
  };
  const Case cases[] = {{false, 500, 0}, {true, 0, 3}, {true, 12000, 3}};
  http->Script("/choco/userChoco", zbtest::Json(R"({"data":{"chocoAmt":5000}})"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reward);
    PlayerData* me = gm->Seat(0);
    // Empties the seat that the case before may have filled.
    me->sessionId = 0;
    if (c.seated) SeatMe();
    me->rewardChochoAmt = c.reward;
    const size_t asked = http->requestsTo("/choco/userChoco").size();
    // The chip has to be back at this point after its flight, ready for the next one.
    const eng::Vec3 home = me->gameObject()->GetChild(0)->worldPosition();
    eng::TaskHandle t = rp->StartCoroutine(rp->RPCoinAnime());
    h.stepSeconds(1.5);
    const bool flies = c.seated && c.reward > 0;
    EXPECT_EQ(gm->myChocoChipGo->activeSelf(), flies);
    EXPECT_EQ(gm->myRewardChocoAmtGo->activeSelf(), flies);
    if (flies) {
      EXPECT_EQ(gm->myRewardChocoAmtTxt->text, "+12K");
    }
    // For a seated player this is 1.45 s, which brings the clock to 2.95 s with the task still
    // running. The next 0.1 s takes it past the end at 3 s.
    h.stepSeconds(c.lasts - 1.5 - 0.05);
    EXPECT_EQ(t.running(), c.lasts > 0);
    h.stepSeconds(0.1);
    EXPECT_FALSE(t.running());
    EXPECT_FALSE(gm->myChocoChipGo->activeSelf());
    EXPECT_FALSE(gm->myRewardChocoAmtGo->activeSelf());
    // The new balance is fetched after a flight and not otherwise. The answer of 5000 then shows
    // on the button as "5.000".
    EXPECT_EQ(http->requestsTo("/choco/userChoco").size(), asked + (flies ? 1 : 0));
    if (flies) {
      EXPECT_EQ(gm->myChocoChipGo->worldPosition(), home);
      EXPECT_EQ(gm->rpBtText->text, "5.000");
    }
  }
}

}  // namespace

namespace {

// Keeps the text it was given and takes one second, which the steps of the winners' test allow
// for.
class BigAmount : public eng::Component, public RoomPotResultText {
 public:
  eng::Task SetText(std::string text) override {
    shown = std::move(text);
    co_await eng::WaitForSeconds(1);  // the roll-up
  }
  std::string shown;
};

// Shows and hides go into one list, so their order can be checked too.
class ResultChips : public eng::Component, public SeatResultChips {
 public:
  void ShowResultChip(int seat, std::string text) override {
    calls.push_back(std::to_string(seat) + " " + text);
  }
  void HideResultChips() override { calls.push_back("hide"); }
  std::vector<std::string> calls;
};

// The two amounts are first shown as one sum, 1.5M and 2.5M as "4M". After that the winners' own
// amounts appear at their seats, and chips fly to the seat that still has a player.
TEST_F(RoomPotTest, TwoWinnersSeeTheirSumThenEachTheirOwnAmountAndChips) {
  int made = 0;
  // Replaces the chip by a bare object that counts how often it is made. The counter is captured
  // by reference and has to outlive the animation.
  h.engine().prefabs().Register("Test/Chip", [&made](eng::GameObject& root) {
    ++made;
    root.engine().CreateObject("value", &root);
  });
  gm->chipPrefab = "Test/Chip";
  eng::GameObject* winText = gm->roomPotAnimator->gameObject()->Find("RoomPotWinText");
  eng::GameObject* result = winText->Find("RoomPotResult");
  // The stand-in amount instead of the table's own rolling one.
  if (auto* real = result->GetComponent<RoomPotResultChip>()) result->DestroyComponent(real);
  auto* big = result->AddComponent<BigAmount>();
  auto* chips = gm->gameObject()->AddComponent<ResultChips>();
  gm->Seat(1)->sessionId = 501;  // seat 3 was left by its winner
  gm->rpMissionGo->SetActive(true);

  rp->StartCoroutine(
      rp->StartRoomPotWinAnimation({1, 3, 9}, {1500000, 2500000, 7}));  // 9: no such seat
  h.step(1);
  EXPECT_TRUE(gm->roomPotAnimator->IsTriggerSet("EndRoomPot"));
  h.stepSeconds(1.1);
  EXPECT_FALSE(gm->rpMissionGo->activeSelf());
  EXPECT_FALSE(result->activeSelf());
  h.stepSeconds(1.5);
  EXPECT_TRUE(result->activeSelf());
  EXPECT_EQ(big->shown, "4M");
  EXPECT_TRUE(chips->calls.empty());
  h.stepSeconds(4);  // the roll-up, then 3 s
  EXPECT_TRUE(gm->roomPotAnimator->IsTriggerSet("GoOrigin"));
  EXPECT_FALSE(result->activeSelf());
  EXPECT_EQ(winText->rect().localScale, (eng::Vec3{0, 0, 1}));
  // Seat 3 still shows its amount although its player has left, and seat 9 gets no call at all.
  EXPECT_EQ(chips->calls, (std::vector<std::string>{"1 +1.5M", "3 +2.5M"}));
  h.stepSeconds(2);
  EXPECT_EQ(made, RoomPotChoco::kShotChips);  // only the seat with a player gets chips
  EXPECT_EQ(gm->roomPotAnimator->gameObject()->childCount(), 1u);  // every chip gone again
  h.stepSeconds(2);
  EXPECT_EQ(chips->calls.back(), "hide");
}

}  // namespace

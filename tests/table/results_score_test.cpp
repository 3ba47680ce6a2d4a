// The score registration: its form, and what its answer shows whatever the answer's code.
#include "table/result_game.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Drives the coroutine that registers a finished hand with the server, and checks both the form it
// posts and what it makes of the reply. A test scripts the answer, seats the local player, starts
// the coroutine and then reads the recorded requests, gm->isLevelup and the toasts. The answer has
// to be scripted before the coroutine starts. Requests add up over a whole test, so a test with
// several registrations must compare counts before and after.
class ResultsScore : public TableTest {
 protected:
  GameResult* result() { return gm->gameObject()->GetComponent<GameResult>(); }
  size_t Posted() { return http->requestsTo("/zembrin/scoreReg").size(); }
  void Register() {
    gm->StartCoroutine(result()->ScoreRegCor());
    h.step(30);
  }
};

TEST_F(ResultsScore, PostsTheLocalSeatsHandWithoutAuthOrGameCode) {
  http->Script("/zembrin/scoreReg", zbtest::Json(R"({"code":0,"data":{}})"));
  PlayerData* me = SeatMe();
  me->wlCheck = "W";
  me->playerWinAmt = 1000;
  me->playerWinDealerAmt = 200;
  me->playerGetRoomPotAmt = 30000;
  // The sums are joined as digits, left before right: 0 and 5 give the card "05". A zero on the
  // left must stay, which it would not if the two were sent as a number.
  me->leftSum = 0;
  me->rightSum = 5;
  me->rank = "SDS";
  Register();
  ASSERT_EQ(Posted(), 1u);
  const auto r = http->requestsTo("/zembrin/scoreReg")[0];
  // The whole list is compared in order, so an added authCode or gameCode fails here just as a
  // missing field does.
  EXPECT_EQ(r.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "stake", "winLose", "winCash",
                                      "dealerCash", "roomPotCash", "card", "cardRank"}));
  EXPECT_EQ(r.field("siteCode"), std::to_string(user->siteCode));
  EXPECT_EQ(r.field("sessionId"), std::to_string(user->sessionId));
  EXPECT_EQ(r.field("stake"), "100");
  EXPECT_EQ(r.field("winLose"), "W");
  EXPECT_EQ(r.field("winCash"), "200");
  EXPECT_EQ(r.field("dealerCash"), "200");
  EXPECT_EQ(r.field("roomPotCash"), "30000");
  EXPECT_EQ(r.field("card"), "05");
  EXPECT_EQ(r.field("cardRank"), "SDS");
  EXPECT_EQ(r.request.url, user->apiServerUrl + "/zembrin/scoreReg");
}

TEST_F(ResultsScore, ATakenOverSessionRegistersNothing) {
  // This answer would grant a level-up, so a registration that slipped out would show in the flag
  // as well as in the count.
  http->Script("/zembrin/scoreReg", zbtest::Json(R"({"code":0,"data":{"levelUp":"Y"}})"));
  SeatMe();
  user->isDuplicate = true;
  Register();
  EXPECT_EQ(Posted(), 0u);
  EXPECT_FALSE(gm->isLevelup);
}

// One server answer and what the player must see of it. The name is also the suffix of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct AnswerCase {
  const char* name;
  const char* language;
  std::string body;
  bool levelUp;
  std::vector<std::string> toasts;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class ResultsScoreAnswer : public ResultsScore, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ResultsScoreAnswer, SetsTheLevelUpAndShowsTheServersTexts) {
  const AnswerCase& c = GetParam();
  user->languageType = c.language;
  http->Script("/zembrin/scoreReg", zbtest::Json(c.body));
  SeatMe();
  Register();
  ASSERT_EQ(Posted(), 1u);
  // The texts come one after the other, so the clock has to run long enough for the second one to
  // appear.
  h.stepSeconds(12);
  EXPECT_EQ(gm->isLevelup, c.levelUp);
  EXPECT_EQ(Shown("toast"), c.toasts);
}

// A fragment of an object, to be placed after a comma inside braces. The second message has no
// "nat" text, so with that language one toast is expected and the English text does not fill the
// gap.
const std::string kTwoMessages =
    R"("scrollMessage":[{"eng":"Level 5!","nat":"Level 5 nat"},{"eng":"Bonus"}])";

// A bad part is dropped without spoiling the rest: a scrollMessage that is no list still leaves
// the level-up at true. Without "data", however, even well-formed messages stay unshown.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsScoreAnswer,
    ::testing::Values(
        AnswerCase{"LevelUpWithTextsInTurn",
                   "eng",
                   R"({"code":0,"data":{"levelUp":"Y"},)" + kTwoMessages + "}",
                   true,
                   {"Level 5!", "Bonus"}},
        AnswerCase{"TextsInTheOtherLanguage",
                   "nat",
                   R"({"code":0,"data":{"levelUp":"N"},)" + kTwoMessages + "}",
                   false,
                   {"Level 5 nat"}},
        AnswerCase{"CodeIsNotExamined", "eng", R"({"code":7,"data":{"levelUp":"Y"}})", true, {}},
        AnswerCase{"NoLevelUpNoTexts",
                   "eng",
                   R"({"code":0,"data":{"levelUp":"N"},"scrollMessage":[]})",
                   false,
                   {}},
        AnswerCase{"WithoutDataNothing",
                   "eng",
                   R"({"code":0,"levelUp":"Y",)" + kTwoMessages + "}",
                   false,
                   {}},
        AnswerCase{"MistypedValuesAreIgnored",
                   "eng",
                   R"({"code":0,"data":{"levelUp":true},"scrollMessage":[3,"x",{"eng":5},null]})",
                   false,
                   {}},
        AnswerCase{"MessagesNotAList",
                   "eng",
                   R"({"code":0,"data":{"levelUp":"Y"},"scrollMessage":{"eng":"x"}})",
                   true,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScore, AFailedRegistrationShowsNothing) {
  // Ten failures are queued so that a repeated request would fail too. How many are sent is left
  // open here.
  http->Script("/zembrin/scoreReg", std::vector<zbtest::FakeAnswer>(10, zbtest::NetworkDown()));
  SeatMe();
  gm->StartCoroutine(result()->ScoreRegCor());
  h.stepSeconds(60);
  EXPECT_GE(Posted(), 1u);
  EXPECT_FALSE(gm->isLevelup);
  EXPECT_TRUE(Shown("toast").empty());
}

}  // namespace

namespace {

// A hand's record: a repeat would count the hand twice, so only a request that never
// reached the server is sent again; nothing is shown for a lost one.
TEST_F(ResultsScore, TheRegistrationIsPostedOnceWhateverBecameOfIt) {
  struct Case {
    const char* what;
    std::vector<zbtest::FakeAnswer> answers;
    size_t posted;
  } cases[] = {
      {"time-out", {zbtest::Held()}, 1},
      {"HTTP 500", {zbtest::Json(R"({"code":0,"data":{"levelUp":"Y"}})", 500)}, 1},
      {"unreadable", {zbtest::Body("<html>", "text/html")}, 1},
      {"connection lost", {zbtest::NetworkDown()}, 1},
      {"refused, then answered",
       {zbtest::Refused(), zbtest::Json(R"({"code":0,"data":{"levelUp":"Y"}})")},
       2},
  };
  SeatMe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests of the earlier cases are still in the record, so the case is judged by the
    // difference.
    const size_t before = Posted();
    gm->isLevelup = false;
    http->Script("/zembrin/scoreReg", c.answers);
    gm->StartCoroutine(result()->ScoreRegCor());
    h.stepSeconds(7);
    EXPECT_EQ(Posted() - before, c.posted);
    // The refused case is the one that posts twice and gets a usable answer. The HTTP 500 body
    // also says "Y", yet it must not raise the flag.
    EXPECT_EQ(gm->isLevelup, c.posted == 2);
    EXPECT_TRUE(Shown("toast").empty());
  }
}

}  // namespace

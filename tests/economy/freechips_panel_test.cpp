// The free-chips panel: opening it with the player's counts, which buttons it offers, what an
// unusable answer leaves, and closing it.
#include "freechips_fixture.h"
#include "testsupport/widget_reads.h"

namespace {

using freechipstest::Counts;
using freechipstest::FreeChipTest;
using freechipstest::InfoAnswer;

// SetUp has already scripted the default Counts, so the expected texts follow from them: 1 of 3
// spins used leaves "2/3", 0 of 5 adverts used leaves "5/5", and 1000 to 5000 is shortened to "1K
// ~ 5K".
TEST_F(FreeChipTest, OpeningShowsTheCountsVipBonusAndAmounts) {
  ASSERT_NE(EnterWithPanel(), nullptr);
  ASSERT_TRUE(Open());
  // The counts are fetched by the opening itself; a size of one rules out a repeated request.
  const auto calls = http->requestsTo("/freeGame/freeChip");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(calls[0].field("gameCode"), "C03");

  EXPECT_EQ(h.text(std::string(kPanel) + "rouletteTitle"), S02("45"));
  EXPECT_EQ(h.text(std::string(kPanel) + "adTitle"), S02("46"));
  EXPECT_EQ(panel->vipWelcomeText->text, S02("140"));
  EXPECT_EQ(h.text(std::string(kPanel) + "rouletteCntTxt"), "Remaining: 2/3");
  EXPECT_EQ(panel->myDayCntText->text, "Remaining: 2/3");
  EXPECT_EQ(h.text(std::string(kPanel) + "minMaxChip"), "1K ~ 5K");
  EXPECT_EQ(h.text(std::string(kPanel) + "adCountTxt"), "Remaining: 5/5");
  EXPECT_EQ(h.text(std::string(kPanel) + "adChips"), "2K");
  EXPECT_EQ(panel->myVipBonusText->text, "+ 2.5%");
  // Grade pictures are stored from index 0 while VIP levels start at 1, so level 3 takes sprite 2.
  EXPECT_EQ(panel->myVipGradeImg->sprite, panel->vipGradeSprite[2]);
  EXPECT_EQ(panel->execRoulette, "Y");
  EXPECT_EQ(panel->execAd, "Y");
  for (const char* b : {"rouletteButton", "rouletteIconButton", "adButton", "adIconButton"})
    EXPECT_TRUE(Interactable(b)) << b;
}

// A spent count disables its own pair of buttons and leaves the other pair alone. The advert's
// exec "N" also disables, even with 5 of 5 left, whereas the roulette's exec does not affect its
// buttons.
TEST_F(FreeChipTest, ButtonsAreOfferedWhileCountsRemainAndAdvertsAlsoNeedExec) {
  struct Case {
    Counts counts;
    bool roulette, advert;
  };
  Counts spent;
  spent.rouletteDay = 3;
  Counts noAdverts;
  noAdverts.adDay = 5;
  Counts adExecN;
  adExecN.adExec = "N";
  Counts rouletteExecN;  // the roulette's own exec only matters when it is tapped
  rouletteExecN.rouletteExec = "N";
  ASSERT_NE(EnterWithPanel(), nullptr);
  for (const Case& c : {Case{spent, false, true}, Case{noAdverts, true, false},
                        Case{adExecN, true, false}, Case{rouletteExecN, true, true}}) {
    SCOPED_TRACE(InfoAnswer(c.counts));
    // The answer has to be replaced before Open(), because the tap on the lobby picture is what
    // requests it.
    http->Script("/freeGame/freeChip", zbtest::Json(InfoAnswer(c.counts)));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Interactable("rouletteButton"), c.roulette);
    EXPECT_EQ(Interactable("rouletteIconButton"), c.roulette);
    EXPECT_EQ(Interactable("adButton"), c.advert);
    EXPECT_EQ(Interactable("adIconButton"), c.advert);
    // The next round opens from the lobby again, so the panel must be closed first.
    ASSERT_TRUE(h.tap(std::string(kPanel) + "freeChipCloseBt"));
  }
}

// Covers a refusal, an answer without data, data that is an array instead of an object, and no
// connection. The refusal carries a vipLevel of 2 on purpose: the level staying 0 shows that data
// beside a non-zero code is not read.
TEST_F(FreeChipTest, AnUnusableAnswerOpensNothing) {
  ASSERT_NE(EnterWithPanel(), nullptr);
  for (const zbtest::FakeAnswer& a :
       {zbtest::Json(R"({"code":-1,"data":{"vipLevel":2}})"), zbtest::Json(R"({"code":0})"),
        zbtest::Json(R"({"code":0,"data":[1,2]})"), zbtest::NetworkDown()}) {
    SCOPED_TRACE(a.body);
    http->Script("/freeGame/freeChip", a);
    EXPECT_FALSE(Open());
    // Further frames run so that a panel opening late would be noticed too.
    h.step(10);
    EXPECT_FALSE(h.isActive("UICanvas/FreeChip/freeChipGo"));
    EXPECT_EQ(panel->vipLevel, 0);
  }
}

TEST_F(FreeChipTest, MistypedOrOutOfRangeValuesKeepWhatWasThere) {
  ASSERT_NE(EnterWithPanel(), nullptr);
  // A level without a grade picture, counts of the wrong type and no advert part.
  http->Script("/freeGame/freeChip",
               zbtest::Json(R"({"code":0,"data":{"vipLevel":99,"vipBonus":"lots",
                 "roulette":{"dayCnt":"1","maxCnt":3,"minAmt":1000,"maxAmt":5000,"exec":1}}})"));
  // Taken before opening, since level 99 has no picture and the image must stay exactly as it was.
  const eng::SpritePtr before = panel->myVipGradeImg->sprite;
  ASSERT_TRUE(Open());
  EXPECT_EQ(panel->myVipGradeImg->sprite, before);
  EXPECT_EQ(panel->vipLevel, 99);
  EXPECT_EQ(panel->vipBonus, 0);
  // The text "1" is not accepted as a number, so the used count stays 0 while the valid maxCnt of
  // 3 is taken. That gives 3 - 0, shown as "3/3".
  EXPECT_EQ(panel->dayCntRoulette, 0);
  EXPECT_EQ(panel->execRoulette, "");
  EXPECT_EQ(h.text(std::string(kPanel) + "rouletteCntTxt"), "Remaining: 3/3");
  // With no advert part there is neither a count left nor an exec "Y".
  EXPECT_FALSE(Interactable("adButton"));

  // Without exec "Y" the roulette is refused with the toast.
  ASSERT_TRUE(h.tap(std::string(kPanel) + "rouletteButton"));
  h.step();
  EXPECT_EQ(LastToast(), S02("68"));
  EXPECT_FALSE(h.isActive(std::string(kWheel)));
}

TEST_F(FreeChipTest, ClosingResetsThePanelsState) {
  ASSERT_NE(EnterWithPanel(), nullptr);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(h.tap(std::string(kPanel) + "rouletteButton"));
  // Preparing the wheel fills moneys; without this step the check for an empty list after closing
  // would prove nothing.
  ASSERT_FALSE(panel->moneys.empty());
  ASSERT_TRUE(h.tap(std::string(kPanel) + "freeChipCloseBt"));
  EXPECT_FALSE(h.isActive("UICanvas/FreeChip/freeChipGo"));
  EXPECT_EQ(panel->vipLevel, 0);
  EXPECT_EQ(panel->vipBonus, 0);
  // Before closing these were 1, 3, 0 and 5, so a maximum left behind would make the sum non-zero.
  EXPECT_EQ(panel->dayCntRoulette + panel->maxCntRoulette + panel->dayCntAd + panel->maxCntAd, 0);
  EXPECT_EQ(panel->minAmtRoulette + panel->maxAmtRoulette + panel->adCashAmtAd, 0);
  EXPECT_EQ(panel->execRoulette, "");
  EXPECT_EQ(panel->execAd, "");
  EXPECT_TRUE(panel->moneys.empty());
}

}  // namespace

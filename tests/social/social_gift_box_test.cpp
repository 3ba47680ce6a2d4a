// The gift box: the count behind the notice icon, the list with its item slots, and claims.
#include "../lobby/lobby_fixture.h"
#include "engine/audio.h"
#include "social/gift_box.h"
#include "social/gift_info.h"

namespace {

// Drives the lobby's gift box against scripted HTTP answers and checks what the player would see.
// An answer has to be scripted before the step that requests it: the count is asked for on
// entering the lobby, the list on tapping the gift button, and the claims on their own buttons.
// Enter fetches the box component that the other helpers and the checks read, so it comes first,
// then Open, then Row and Slots to look at single gifts. A later Script call for the same path
// replaces the earlier answer.
const char* kThreeGifts = R"({"code":0,"data":[
  {"giftNo":11,"engTitle":"Welcome","natTitle":"Selamat","regDate":"2026-12-01",
   "list":[{"A":0,"B":500,"C":30},{"A":2000,"B":0,"C":0}]},
  {"giftNo":12,"engTitle":"Nothing","natTitle":"Kosong","regDate":""},
  {"giftNo":13,"engTitle":"Nuts","natTitle":"Kelapa","regDate":"","list":[{"A":0,"B":0,"C":7}]}]})";

class GiftBoxTest : public lobbytest::LobbyTest {
 protected:
  // These answers stand until a test scripts the same path again, so a test sets up just the
  // answers in which it differs. They are not used up: opening the box twice gets the same three
  // gifts twice.
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);
    http->Script("/giftBox/giftListCount", zbtest::Json(R"({"code":0,"data":{"count":3}})"));
    http->Script("/giftBox/giftList", zbtest::Json(kThreeGifts));
  }

  // Returns void because the ASSERT macros need that. box stays null until this has run, so Open
  // and Row have to come after it.
  void Enter() {
    EnterLobby();
    box = dynamic_cast<GiftBox*>(h.engine().Find("GiftBox")->GetComponent<GiftBox>());
    ASSERT_NE(box, nullptr);
  }

  void Open() {
    ASSERT_TRUE(h.tap("giftBoxBt"));
    ASSERT_TRUE(h.stepUntil([&] { return h.isActive("GiftBoxGo"); }, 30));
    // The window being active is not enough for the checks that follow; one more step runs before
    // they read the rows.
    h.step(1);
  }

  // Searches by gift number rather than position, and just among the rows now visible. A gift that
  // is not in view gives null, the same as one that is not in the list.
  GiftInfo* Row(int64_t number) {
    for (auto& [idx, row] : box->GiftBoxRect->visibleRows())
      if (auto* info = row->GetComponent<GiftInfo>(); info && info->giftNo == number) return info;
    return nullptr;
  }

  // The shown slots of a row: picture name and amount text.
  std::vector<std::pair<std::string, std::string>> Slots(GiftInfo* row) {
    std::vector<std::pair<std::string, std::string>> out;
    // itemGo, itemImg and itemTxt are parallel: one index names the same slot in the three.
    // Inactive slots are left out, so a gift without items gives an empty result.
    for (size_t i = 0; i < row->itemGo.size(); ++i)
      if (row->itemGo[i]->activeSelf())
        out.emplace_back(row->itemImg[i]->spriteName(), row->itemTxt[i]->text);
    return out;
  }

  GiftBox* box = nullptr;
};

TEST_F(GiftBoxTest, TheCountLightsTheIconAndARefusedCountShowsTheEmptyText) {
  struct Case {
    const char* answer;
    bool icon, emptyText;
  };
  // Icon and empty text are separate outcomes. A count of 3 lights the icon, a count of 0 shows
  // neither, and a refusal (code 7) shows the text without the icon.
  for (const Case c : {Case{R"({"code":0,"data":{"count":3}})", true, false},
                       Case{R"({"code":0,"data":{"count":0}})", false, false},
                       Case{R"({"code":7})", false, true}}) {
    SCOPED_TRACE(c.answer);
    http->Script("/giftBox/giftListCount", zbtest::Json(c.answer));
    // The lobby is entered anew for each case, which asks for the count again and refreshes box.
    Enter();
    EXPECT_EQ(box->NoticeGiftIconGo->activeSelf(), c.icon);
    EXPECT_EQ(box->EmptyContentTxt->gameObject()->activeSelf(), c.emptyText);
    if (c.emptyText) {
      EXPECT_EQ(box->EmptyContentTxt->text, S02("27"));
      EXPECT_FALSE(box->ReciveAllGo->activeSelf());
    }
  }
  // Comparing vectors fixes the order of the form fields as well as their names.
  EXPECT_EQ(http->requestsTo("/giftBox/giftListCount").back().fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
}

TEST_F(GiftBoxTest, TheListShowsEachGiftsTitleAndItsCurrenciesInOrder) {
  Enter();
  Open();
  // Gift 12 has no item list, yet it keeps its place here, and regDate is read with the same
  // index.
  EXPECT_EQ(box->giftNo, (std::vector<int64_t>{11, 12, 13}));
  EXPECT_EQ(box->regDate[0], "2026-12-01");
  EXPECT_TRUE(box->ReciveAllGo->activeSelf());
  EXPECT_EQ(h.text("reciveAllText"), S02("146"));
  EXPECT_FALSE(box->EmptyContentTxt->gameObject()->activeSelf());

  GiftInfo* first = Row(11);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->contantsText->text, "Welcome");
  // 500 choco coins (the coconuts of that item are ignored), then 2000 chips: chips first.
  EXPECT_EQ(Slots(first), (std::vector<std::pair<std::string, std::string>>{
                              {"Image/Lobby/gift_chip", "2K"}, {"Image/Lobby/gift_choco", "500"}}));
  ASSERT_NE(Row(12), nullptr);
  // A missing "list" key is not an error: the row is there with its title and no slots.
  EXPECT_TRUE(Slots(Row(12)).empty());
  ASSERT_NE(Row(13), nullptr);
  // A and B are 0 in this item, so they give no slot and C supplies the single amount, 7.
  EXPECT_EQ(Slots(Row(13)),
            (std::vector<std::pair<std::string, std::string>>{{"Image/Lobby/gift_coconut", "7"}}));
}

TEST_F(GiftBoxTest, ClaimingAGiftReplacesTheBalancesAndTheLastClaimEmptiesTheBox) {
  Enter();
  Open();
  // Both answers must be in place before the click: the claim is sent first, and the list is then
  // requested again, which is where the single remaining gift comes from.
  http->Script("/giftBox/giftReg",
               zbtest::Json(R"({"code":0,"data":{"cashAmt":900,"coconut":3,"chocoAmt":40}})"));
  http->Script("/giftBox/giftList",
               zbtest::Json(R"({"code":0,"data":[{"giftNo":13,"engTitle":"Nuts","natTitle":"",)"
                            R"("regDate":"","list":[{"C":7}]}]})"));
  Row(11)->OnClickGetGift();
  // The size drops from 3 to 1 although one gift was claimed, which shows that the box takes the
  // server's new list instead of removing the claimed row itself.
  ASSERT_TRUE(h.stepUntil([&] { return box->giftNo.size() == 1; }, 30));
  const auto claim = http->requestsTo("/giftBox/giftReg").at(0);
  EXPECT_EQ(claim.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "giftNo", "authCode"}));
  EXPECT_EQ(claim.field("giftNo"), "11");
  // The answer's totals replace the balances, even when lower.
  EXPECT_EQ(user->cashAmt, 900);
  EXPECT_EQ(user->coconut, 3);
  EXPECT_EQ(user->chocoAmt, 40);
  EXPECT_EQ(h.text("userFrontCash"), "900");
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("53")});
  EXPECT_EQ(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/fx_reward").size(), 1u);
  EXPECT_TRUE(box->NoticeGiftIconGo->activeSelf());

  http->Script("/giftBox/giftList", zbtest::Json(R"({"code":0,"data":[]})"));
  // The reloaded list needs a step to reach the visible rows before Row(13) can find its gift.
  h.step(1);
  Row(13)->OnClickGetGift();
  ASSERT_TRUE(h.stepUntil([&] { return box->giftNo.empty(); }, 30));
  h.step(3);
  // giftListCount is still scripted to answer 3, so the icon goes dark because of the empty list
  // and not because of a new count.
  EXPECT_FALSE(box->NoticeGiftIconGo->activeSelf());
  EXPECT_FALSE(box->ReciveAllGo->activeSelf());
  EXPECT_TRUE(box->EmptyContentTxt->gameObject()->activeSelf());
  EXPECT_EQ(box->EmptyContentTxt->text, S02("27"));
  EXPECT_TRUE(h.isActive("GiftBoxGo"));
}

TEST_F(GiftBoxTest, ARefusedClaimBlanksTheListAndARefusedClaimAllChangesNothing) {
  Enter();
  Open();
  http->Script("/giftBox/giftReg", zbtest::Json(R"({"code":4})"));
  Row(12)->OnClickGetGift();
  // A refusal empties the shown list without closing the test's path back: the next Open requests
  // the three gifts again.
  ASSERT_TRUE(h.stepUntil([&] { return box->GiftBoxRect->totalCount == 0; }, 30));
  EXPECT_EQ(user->cashAmt, 2500);

  Open();
  h.stepSeconds(2);  // the first claim's effect has ended
  http->Script("/giftBox/giftAllReg", zbtest::Json(R"({"code":4})"));
  // Two plays are expected because the audio log keeps the earlier one: the refused single claim
  // played the effect too.
  ASSERT_TRUE(h.tap("ReciveAllGo"));
  // The effect plays before the answer.
  EXPECT_EQ(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/fx_reward").size(), 2u);
  // Nothing visible is due to change, so there is no condition to wait for; a fixed number of
  // steps gives the refusal time to arrive.
  h.step(5);
  EXPECT_EQ(box->giftNo.size(), 3u);
  EXPECT_TRUE(Shown("toast").empty());
}

TEST_F(GiftBoxTest, ClaimingAllEmptiesTheBox) {
  Enter();
  Open();
  http->Script("/giftBox/giftAllReg",
               zbtest::Json(R"({"code":0,"data":{"cashAmt":5,"coconut":6,"chocoAmt":7}})"));
  ASSERT_TRUE(h.tap("ReciveAllGo"));
  // giftList would still answer with three gifts here, so an empty giftNo comes from the accepted
  // claim itself and not from a reloaded list.
  ASSERT_TRUE(h.stepUntil([&] { return box->giftNo.empty(); }, 30));
  h.step(2);
  EXPECT_EQ(user->chocoAmt, 7);
  EXPECT_EQ(box->GiftBoxRect->totalCount, 0);
  EXPECT_FALSE(box->NoticeGiftIconGo->activeSelf());
  EXPECT_TRUE(box->EmptyContentTxt->gameObject()->activeSelf());
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("53")});
}

TEST_F(GiftBoxTest, ARefusedOrShapelessListLeavesTheBoxClosedAndAnEmptyOneOpensEmpty) {
  Enter();
  // The second answer has code 0 but an object where the array belongs; it is treated like a
  // refusal and the window stays shut.
  for (const char* answer : {R"({"code":2})", R"({"code":0,"data":{"giftNo":1}})"}) {
    SCOPED_TRACE(answer);
    http->Script("/giftBox/giftList", zbtest::Json(answer));
    ASSERT_TRUE(h.tap("giftBoxBt"));
    h.step(5);
    EXPECT_FALSE(h.isActive("GiftBoxGo"));
  }
  // An empty array, in contrast, is a valid answer and opens the window with the empty text.
  http->Script("/giftBox/giftList", zbtest::Json(R"({"code":0,"data":[]})"));
  Open();
  EXPECT_TRUE(box->EmptyContentTxt->gameObject()->activeSelf());
  EXPECT_FALSE(box->ReciveAllGo->activeSelf());
  EXPECT_EQ(box->GiftBoxRect->totalCount, 0);
}

TEST(GiftItems, ACurrencyNamedTwiceKeepsItsFirstAmountAndJunkItemsAddNothing) {
  const auto list = nlohmann::json::parse(
      R"([{"A":100},{"A":50},{"A":"9","B":-1,"C":0},"junk",{"B":2147483648},{"B":3}])");
  // Traced: A gives cashAmt 100 and the later 50 is dropped. A text "9", a negative, a zero and a
  // bare string add nothing. 2147483648 is one more than a 32-bit int holds and is skipped too,
  // without taking the name, so the following B still sets chocoAmt to 3.
  EXPECT_EQ(GiftBox::ItemsOf(list), (GiftItems{{"cashAmt", 100}, {"chocoAmt", 3}}));
  // Input that is not an array gives an empty result instead of an exception.
  EXPECT_TRUE(GiftBox::ItemsOf(nlohmann::json("x")).empty());
}

}  // namespace

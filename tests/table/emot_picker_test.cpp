// The emoticon picker and request 1012.
#include "table/emot_manager.h"
#include "table/player_data.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

class EmotTest : public TableTest {
 protected:
  // The tests open the picker at seat 0 for the local player and at seat 2, given session 1234,
  // for an aimed emoticon.
  void SetUp() override {
    TableTest::SetUp();
    SeatMe();
    other = gm->Seat(2);
    other->sessionId = 1234;
    picker = h.engine().Find("Emoticon")->GetComponent<EmotManager>();
    ASSERT_TRUE(picker);
  }

  // Reads the emoticon number stored in each visible row and not the row's position, so a list
  // that kept the previous category's numbers would be noticed.
  std::vector<int> shownEmoticons() {
    std::vector<int> out;
    for (auto& [row, object] : picker->emotSubRectGo->visibleRows())
      out.push_back(object->GetComponent<EmotSubInfo>()->_emotSubIdx);
    return out;
  }

  // Looks a row up by emoticon number. It gives null when that emoticon is not among the visible
  // rows.
  EmotSubInfo* row(int emotIdx) {
    for (auto& [i, object] : picker->emotSubRectGo->visibleRows())
      if (auto* r = object->GetComponent<EmotSubInfo>(); r->_emotSubIdx == emotIdx) return r;
    return nullptr;
  }

  PlayerData* other = nullptr;
  EmotManager* picker = nullptr;
};

TEST_F(EmotTest, TheOwnSeatOffersFourCategoriesOfNineAndSendsToItself) {
  ASSERT_EQ(gm->emotManager.get(), picker);
  picker->OnClickEmotOpen(0);
  h.step(1);
  EXPECT_TRUE(picker->isMyEmotOpen);
  EXPECT_EQ(picker->emotMainRectGo->totalCount, 4);
  EXPECT_EQ(picker->emotSubRectGo->totalCount, 9);
  EXPECT_EQ(shownEmoticons(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

  auto mainRows = picker->emotMainRectGo->visibleRows();
  ASSERT_EQ(mainRows.size(), 4u);
  // Each own category holds nine emoticons, so category 2 starts at 2 * 9 = 18 and ends at 26.
  mainRows[2].second->GetComponent<EmotMainInfo>()->OnClickEmotMain();
  h.step(1);
  EXPECT_EQ(picker->curMainBtIdx, 2);
  EXPECT_EQ(shownEmoticons(), (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25, 26}));
  // The chosen category shows its "on" picture, the others their "off" ones.
  auto* chosen = mainRows[2].second->GetComponent<EmotMainInfo>();
  auto* image = chosen->emotMainBt->gameObject()->GetComponent<eng::Image>();
  EXPECT_TRUE(eng::SameSprite(image->sprite, chosen->emotMainBtImg[2]));

  ASSERT_NE(row(21), nullptr);
  row(21)->OnClickEmotSub();
  ASSERT_TRUE(Pump([&] { return Frame(0, 1012).has_value(); }));
  const standin::RecordedFrame f = *Frame(0, 1012);
  EXPECT_EQ(f.parameterKeys, (std::vector<std::string>{"roomNo", "sessionId", "message"}));
  EXPECT_EQ(f.parameterJson["roomNo"], "R-1");
  // The message is JSON carried as text inside the parameter, so the comparison also fixes its key
  // order and spacing.
  EXPECT_EQ(f.parameterJson["message"], R"({"type":"E","emotIdx":21,"toSessionId":77})");
  // The number is already stored on the own seat when the request goes out; no reply has been
  // pushed yet.
  EXPECT_EQ(gm->Seat(0)->emotIdx, 21);
  EXPECT_TRUE(picker->emotGo->activeSelf());  // the reply closes it
}

TEST_F(EmotTest, AnotherSeatOffersTheTwelveAimedEmoticons) {
  picker->OnClickEmotOpen(2);
  h.step(1);
  EXPECT_FALSE(picker->isMyEmotOpen);
  EXPECT_EQ(picker->emotSessionId, 1234);
  // The aimed emoticons form category 4, after the own categories 0 to 3. Their numbers start at 4
  // * 9 = 36, and twelve of them run to 47.
  EXPECT_EQ(picker->curMainBtIdx, 4);
  EXPECT_EQ(picker->emotMainRectGo->totalCount, 1);
  EXPECT_EQ(picker->emotSubRectGo->totalCount, 12);
  std::vector<int> want;
  for (int i = 36; i < 48; ++i) want.push_back(i);
  EXPECT_EQ(shownEmoticons(), want);
  // The row plays its emoticon with the template's animator.
  EXPECT_EQ(row(40)->gameObject()->GetComponent<eng::Animator>()->controller()->name, "emot_40");

  row(40)->OnClickEmotSub();
  ASSERT_TRUE(Pump([&] { return Frame(0, 1012).has_value(); }));
  EXPECT_EQ(Frame(0, 1012)->parameterJson["message"],
            R"({"type":"E","emotIdx":40,"toSessionId":1234})");

  picker->OnClickEmotClose();
  EXPECT_FALSE(picker->emotGo->activeSelf());
  // Closing also forgets the target's session and goes back to category 0, so the next opening
  // does not start from this seat's state.
  EXPECT_EQ(picker->emotSessionId, 0);
  EXPECT_EQ(picker->curMainBtIdx, 0);
}

TEST_F(EmotTest, ASeatStillPlayingAnEmoticonOrAnEmptySeatIsRefused) {
  // Set by hand to stand for a running emoticon. The refusal depends on the target seat's flag,
  // not on the player's own.
  other->isPlayEmot = true;
  picker->OnClickEmotOpen(2);
  h.step(1);
  row(36)->OnClickEmotSub();
  h.step(2);
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S03("12")});
  EXPECT_FALSE(picker->emotGo->activeSelf());

  gm->SendEmot(3, 999);  // nobody holds that session any more
  Settle();
  // Covers both attempts: neither the click on the busy seat nor the send to the unknown session
  // 999 may have produced a request. The Settle before it gives a wrong one time to arrive.
  EXPECT_FALSE(Frame(0, 1012).has_value());
}

}  // namespace

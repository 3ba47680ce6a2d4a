// A seat's show and reset, its VIP frame and its profile and emoticon taps.
#include <gtest/gtest.h>

#include "app/common_function.h"
#include "social/profile_link.h"
#include "table/card_data.h"
#include "table/emot_manager.h"
#include "table/player_data.h"
#include "table/tiles.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Checks how a seat turns its fields into what the table shows, and how its two resets clear it.
// Occupy fills the fields, SettingChair shows them, ResetPlayerData empties the seat for good, and
// ResetGamePlayer clears the hand while the player stays. The reset tests first give the fields
// and objects values unlike the cleared ones, so something left untouched stands out.
class Seats : public TableTest {
 protected:
  // Writes the fields and shows nothing by itself: the test has to call SettingChair for that. The
  // default VIP level of 1 is one without a frame.
  PlayerData* Occupy(int chair, int64_t sessionId, const std::string& nick, double cash,
                     int vip = 1) {
    PlayerData* p = gm->Seat(chair);
    p->sessionId = sessionId;
    p->isUser = true;
    p->userNic = nick;
    p->cashAmt = cash;
    p->vipLevel = vip;
    p->playerType = "PLY";
    p->playerIndex = chair;
    return p;
  }
  // An object that is not there counts as hidden.
  static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(Seats, SettingChairShowsThePlayerAndHidesTheMarks) {
  PlayerData* p = Occupy(2, 501, "lena", 12500);
  // Both marks are switched on first, so that SettingChair can be seen to hide them.
  p->sitGo->SetActive(true);
  p->inviteGo->SetActive(true);
  p->SettingChair();
  EXPECT_TRUE(Shown(p->playerInfoGo));
  EXPECT_TRUE(p->emotBtGo->gameObject()->activeSelf());
  EXPECT_EQ(p->playerNickTxt->text, "lena");
  EXPECT_EQ(p->playerCashTxt->text, CommonFunction::Instance()->NumberonPoint(12500, false));
  EXPECT_FALSE(Shown(p->sitGo));
  EXPECT_FALSE(Shown(p->inviteGo));

  // The stand-up reply shows the cash of the moment and keeps the one it was given.
  p->SettingChair(300);
  // The text is written from the cash held before the call, so it still reads 12500 when the field
  // already holds 300.
  EXPECT_EQ(p->playerCashTxt->text, CommonFunction::Instance()->NumberonPoint(12500, false));
  EXPECT_EQ(p->cashAmt, 300);
}

TEST_F(Seats, VipFrameByLevel) {
  // Level 4 takes entry 2, so the cases need at least three frames.
  ASSERT_GE(gm->vipFrame.size(), 3u);
  struct Case {
    int level;
    bool shown;
    // The entry is the level less two: level 2 gives 0 and level 4 gives 2. Level 99 would give 97
    // and is held at the last entry.
    int frame;  // entry of the table's frames, when shown
  } cases[] = {{0, false, 0},
               {1, false, 0},
               {2, true, 0},
               {4, true, 2},
               // beyond the last frame: the highest there is
               {99, true, static_cast<int>(gm->vipFrame.size()) - 1}};
  PlayerData* p = Occupy(1, 502, "vip", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Cleared so that a frame left by the case before cannot pass for this one.
    p->frameImg->sprite = nullptr;
    p->vipLevel = c.level;
    p->SettingChair();
    EXPECT_EQ(p->frameImg->gameObject()->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(p->frameImg->sprite, gm->vipFrame[c.frame]);
    }
  }
}

TEST_F(Seats, EmoticonButtonOpensThePickerAimedAtTheSeat) {
  auto* picker = FindInActiveScene<EmotManager>(h.engine());
  ASSERT_NE(picker, nullptr);
  PlayerData* p = Occupy(3, 503, "aimed", 10);
  p->SettingChair();
  // The second call must leave a single tap working as before, still aimed at session 503.
  p->SettingChair();  // a seat move shows it again
  ASSERT_TRUE(p->emotBtGo->Tap());
  EXPECT_EQ(picker->emotSessionId, 503);
  EXPECT_FALSE(picker->isMyEmotOpen);

  // Emptied, the seat's button neither shows nor opens anything.
  picker->OnClickEmotClose();
  p->ResetPlayerData();
  EXPECT_FALSE(p->emotBtGo->gameObject()->activeSelf());
  // Calls the listeners directly, past the hidden button, so hiding it is not enough: the click
  // itself must do nothing on an empty seat.
  p->emotBtGo->onClick.Invoke();
  EXPECT_EQ(picker->emotSessionId, 0);
}

TEST_F(Seats, ResetPlayerDataEmptiesTheSeat) {
  PlayerData* p = Occupy(2, 501, "lena", 12500, 5);
  p->autoBuyInCash = 900;
  p->isNOF = true;
  p->nofGo->SetActive(true);
  p->isPlayEmot = true;
  p->emotIdx = 4;
  p->emotGo->SetActive(true);
  p->userImgLink = "/profile/501.jpg";
  p->userImg->sprite = eng::MakeSprite("downloaded", 10, 10);
  p->leftSum = 7;
  p->rank = "DOS";
  p->SettingChair();
  p->winAnimator->SetActive(true);
  p->resultChip->SetActive(true);
  p->ResetPlayerData();

  EXPECT_EQ(p->sessionId, 0);
  // An empty seat has -1 here, because 0 is the index of a real chair.
  EXPECT_EQ(p->playerIndex, -1);
  EXPECT_EQ(p->userNic, "");
  EXPECT_EQ(p->userImgLink, "");
  EXPECT_EQ(p->playerType, "");
  EXPECT_EQ(p->cashAmt, 0);
  EXPECT_EQ(p->autoBuyInCash, 0);
  EXPECT_FALSE(p->isUser || p->isNOF || p->isPlayEmot);
  EXPECT_EQ(p->emotIdx, 0);
  EXPECT_EQ(p->leftSum, 0);
  EXPECT_EQ(p->rank, "");
  // The downloaded picture gives way to the default one, so the next player does not start with a
  // stranger's face.
  EXPECT_EQ(p->userImg->sprite, p->defaultUserImg);
  EXPECT_EQ(p->playerNickTxt->text, "");
  EXPECT_EQ(p->playerCashTxt->text, "0");
  for (auto* o : {&p->nofGo, &p->emotGo, &p->playerInfoGo, &p->sitGo, &p->inviteGo, &p->winAnimator,
                  &p->resultChip})
    EXPECT_FALSE(Shown(*o)) << (*o)->name();
  EXPECT_FALSE(p->frameImg->gameObject()->activeSelf());
  EXPECT_EQ(p->userImgBorder->color, (eng::Color{1, 1, 1, 0}));
  EXPECT_EQ(p->userImg->color.a, 0);
  // The scale is read after half a second, which leaves it time to settle at 0.9.
  h.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(p->gameObject()->rect().localScale.x, 0.9f);
  EXPECT_FLOAT_EQ(p->gameObject()->rect().localScale.y, 0.9f);
}

// A picture still downloading when the seat empties never lands on it.
eng::Task LatePicture(eng::Ref<PlayerData> seat) {
  co_await eng::WaitForSeconds(1);
  // The seat is tested after the wait, since it may have been destroyed in the meantime.
  if (seat) seat->userImg->sprite = eng::MakeSprite("late", 10, 10);
}

TEST_F(Seats, ResetPlayerDataStopsThePictureDownload) {
  PlayerData* p = Occupy(4, 504, "slow", 10);
  // The handle has to be in imageLoader, which is where ResetPlayerData finds the download to
  // stop.
  p->imageLoader = p->StartCoroutine(LatePicture(eng::Ref<PlayerData>(p)));
  h.stepSeconds(0.3);
  p->ResetPlayerData();
  EXPECT_FALSE(p->imageLoader.running());
  // The picture would land 1 s after its start. The reset comes at 0.3 s and the check at 1.8 s,
  // well after that moment.
  h.stepSeconds(1.5);
  EXPECT_EQ(p->userImg->sprite, p->defaultUserImg);
}

TEST_F(Seats, ResetGamePlayerClearsTheHand) {
  PlayerData* me = SeatMe();
  auto* tap = me->cardGo->GetComponent<eng::Button>();
  // Locked here so that the reset can be seen to unlock it. Left locked, the player could not
  // arrange the next hand.
  tap->interactable = false;
  me->leftSum = 5;
  me->rightSum = 3;
  me->rank = "HIC";
  me->playerBetStatus = "RAI";
  me->playerBetAmt = me->playerTotalBetAmt = me->playerStageBetAmt = 40;
  me->playerWinAmt = me->playerWinDealerAmt = me->playerGetRoomPotAmt = 1;
  me->playerRoomPotAmt = me->rewardChochoAmt = me->playerGameStartAmt = me->playerBackPotAmt = 1;
  me->isSubmission = me->isFirstWinGroup = me->isTimeOut = true;
  me->_changeIdx = 3;
  me->_standIdx = 1;
  me->wlCheck = "W";
  me->playerBetStatusTxt->text = "Raise";
  me->resultPotTxt->text = "+50";
  for (auto* o : {&me->cardGo, &me->CardBackGo, &me->sumGoBackground, &me->playerBetStatusGo,
                  &me->rankGo, &me->wlTxt, &me->resultPotGo})
    (*o)->SetActive(true);
  for (int i = 0; i < 4; ++i) {
    me->CardImage(i)->gameObject()->SetActive(true);
    me->CardImage(i)->color = {0.5f, 0.5f, 0.5f, 1};
    me->CardBack(i)->gameObject()->SetActive(true);
  }
  // Folds the hand before the reset, so the reset has to undo a fold as well as the values set by
  // hand.
  me->SetFold();
  me->timerImg->gameObject()->SetActive(true);
  me->timerImg->setFillAmount(0.6f);
  me->timerBgGo->SetActive(true);

  me->ResetGamePlayer();
  EXPECT_EQ(me->leftSum + me->rightSum, 0);
  EXPECT_EQ(me->rank, "");
  EXPECT_EQ(me->playerBetStatus, "");
  EXPECT_EQ(me->playerBetAmt + me->playerTotalBetAmt + me->playerStageBetAmt, 0);
  EXPECT_EQ(me->playerWinAmt + me->playerWinDealerAmt + me->playerGetRoomPotAmt +
                me->playerRoomPotAmt + me->rewardChochoAmt + me->playerGameStartAmt +
                me->playerBackPotAmt,
            0);
  EXPECT_FALSE(me->isSubmission || me->isFirstWinGroup || me->isTimeOut);
  EXPECT_EQ(me->_changeIdx, 0);
  // The two indexes do not share a resting value: _changeIdx goes back to 0 but _standIdx to 2.
  EXPECT_EQ(me->_standIdx, 2);
  EXPECT_EQ(me->wlCheck, "L");
  EXPECT_EQ(me->playerBetStatusTxt->text, "");
  // The two result texts are cleared differently, the room-pot one to "0" and the other to
  // nothing.
  EXPECT_EQ(me->resultRoomPotTxt->text, "0");
  EXPECT_EQ(me->resultPotTxt->text, "");
  for (auto* o : {&me->cardGo, &me->CardBackGo, &me->sumGoBackground, &me->playerBetStatusGo,
                  &me->rankGo, &me->wlTxt, &me->resultPotGo})
    EXPECT_FALSE((*o)->activeSelf()) << (*o)->name();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(me->CardShown(i));
    // The hidden tiles also get the back picture again, so showing them later does not give away
    // the last hand.
    EXPECT_EQ(me->CardImage(i)->sprite, gm->cardSprite[tiles::kBackIdx]);
    EXPECT_EQ(me->CardImage(i)->color, (eng::Color{1, 1, 1, 1}));
    EXPECT_FALSE(me->CardBack(i)->gameObject()->activeSelf());
    EXPECT_EQ(me->CardBack(i)->color, (eng::Color{1, 1, 1, 1}));
  }
  EXPECT_FALSE(me->timerImg->gameObject()->activeSelf());
  EXPECT_EQ(me->timerImg->fillAmount(), 0);
  // The timer returns to half-transparent white, and its background to full opacity, although both
  // are hidden.
  EXPECT_EQ(me->timerImg->color, (eng::Color{1, 1, 1, 0.5f}));
  auto* bg = me->timerBgGo->GetComponent<eng::Image>();
  EXPECT_EQ(bg->color, (eng::Color{5 / 255.0f, 1, 58 / 255.0f, 1}));
  EXPECT_FALSE(me->timerBgGo->activeSelf());
  // The local player's tiles can be arranged again; his seat stays as it was.
  EXPECT_TRUE(tap->interactable);
  EXPECT_EQ(me->sessionId, kMe);
}

// The profile pop-up as the seat reaches it.
class FakeProfile : public eng::Component, public ProfileLink {
 public:
  // The arguments are checked inside the call: a seat asks by session id, so the nick flag must be
  // false and the nick empty.
  eng::Task SeeUserProfile(int64_t sessionId, bool isNick, std::string nick) override {
    opened.push_back(sessionId);
    EXPECT_FALSE(isNick);
    EXPECT_EQ(nick, "");
    co_return;
  }
  std::vector<int64_t> opened;
};

// Both pictures accept the tap, so it is the seat's handler that turns away the empty one.
TEST_F(Seats, PictureTapOpensTheProfileOfAnOccupiedSeatOnly) {
  auto* profile = gm->gameObject()->AddComponent<FakeProfile>();
  PlayerData* taken = Occupy(1, 601, "p", 10);
  PlayerData* empty = gm->Seat(2);
  for (PlayerData* p : {taken, empty}) {
    p->userProfile = profile;
    ASSERT_TRUE(p->userImg->gameObject()->GetComponent<eng::Button>()->Tap());
  }
  // Gives the started task time to run before its record is read.
  h.step(2);
  EXPECT_EQ(profile->opened, (std::vector<int64_t>{601}));
}

TEST_F(Seats, PictureTapReachesTheTablesProfilePopup) {
  ProfilePopup popup = FindProfilePopup(h.engine());
  ASSERT_NE(popup.link, nullptr);
  PlayerData* p = Occupy(3, 602, "q", 10);
  // No link was set here, so the seat has to find the pop-up by itself and keep it in userProfile.
  p->OnClickProfile();
  EXPECT_EQ(p->userProfile.get(), popup.component);
  // Waits for the request to turn up, for a limited number of steps, so a pop-up that sends
  // nothing fails the test and does not hang it.
  ASSERT_TRUE(h.stepUntil([&] { return !http->requestsTo("/user/userProfile").empty(); }, 30));
  EXPECT_EQ(http->requestsTo("/user/userProfile")[0].field("searchSessionId"), "602");
}

}  // namespace

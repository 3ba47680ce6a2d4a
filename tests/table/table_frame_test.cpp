// The table screen: its start, the resets, the seat layouts and styles, and the menus.
#include <cmath>

#include "app/sound_manager.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// The lobby asks for the gift count too. The fixture stores that number just before it loads the
// table scene, so a difference of exactly one is the table's own request.
TEST_F(TableTest, TheScreenStartsWithTheGiftCountTheChocoBalanceAndTheHistoryHeader) {
  EXPECT_EQ(user->startCointAmt, user->chocoAmt);
  EXPECT_EQ(http->requestsTo("/giftBox/giftListCount").size(), lobbyGiftCounts + 1);
  EXPECT_EQ(gm->giftBox->gameManager.get(), gm.get());
  EXPECT_EQ(gm->RpBtText(), gm->rpBtText.get());
  EXPECT_EQ(gm->gameHistoryTxt->text, "<size=20><color=#ff2525>" + S03("20") + "</color></size>");
  EXPECT_EQ(gm->cardSprite.size(), 29u);
  EXPECT_EQ(gm->shuffleCardPos, (eng::Vec3{0, 40, 0}));
  EXPECT_EQ(gm->standBySitDown, -1);
  EXPECT_EQ(gm->preRsvStatus, "NON");
}

// The stage and the local player's bet of 100 are set first, so that leaving has to be confirmed
// and the player is not sent straight out. The exit button then has two effects to check: the menu
// shuts and the confirmation opens.
TEST_F(TableTest, AMenuButtonClosesTheMenuAndClicks) {
  SoundManager* sound = SoundManager::Instance();
  gm->stage = "THE";
  SeatMe()->playerTotalBetAmt = 100;
  gm->OnClickMenu();
  h.stepSeconds(0.2);
  ASSERT_TRUE(gm->_isMenuOpen);
  // Cleared after the menu has opened, so that a clip found later can only come from the tap on
  // the exit button.
  sound->clip = nullptr;
  ASSERT_TRUE(h.tap("exitBt"));  // opens the confirmation and closes the menu
  h.stepSeconds(0.2);
  EXPECT_FALSE(gm->_isMenuOpen);
  EXPECT_TRUE(gm->exitRoomGo->activeSelf());
  ASSERT_NE(sound->clip, nullptr);
  EXPECT_EQ(sound->clip->path, "Sounds/fx_button_click");
}

// One stake, the index in gameRoomSprite it must select and the text expected after "Stake ".
struct StakeCase {
  int stake;
  int picture;
  const char* label;
};

class TablePicture : public TableTest, public ::testing::WithParamInterface<StakeCase> {};

TEST_P(TablePicture, FollowsTheStake) {
  // The fixture has already entered a room with stake 100, so this second entry has to replace
  // both the picture and the label.
  EnterRoom(5, GetParam().stake);
  EXPECT_EQ(gm->gameRoomImage->sprite, gm->gameRoomSprite[GetParam().picture]);
  EXPECT_EQ(gm->curStakeTxt->text, std::string("Stake ") + GetParam().label);
}

// The stakes sit on both sides of each boundary: 500 still has picture 0 and 501 has 1, 5000 still
// has 1 and 5001 has 2. The last case also shows that the label drops the remainder, since 5001
// reads "5K", while 501 is written in full.
INSTANTIATE_TEST_SUITE_P(Table, TablePicture,
                         ::testing::Values(StakeCase{500, 0, "500"}, StakeCase{501, 1, "501"},
                                           StakeCase{5000, 1, "5K"}, StakeCase{5001, 2, "5K"}));

// The size the server names, the number of seats that must result, and whether they are taken from
// the chair5 objects or the chair7 ones.
struct LayoutCase {
  int size;
  int seats;
  bool fiveSeatObjects;
};

class SeatLayout : public TableTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SeatLayout, UsesTheLayoutOfTheSize) {
  const LayoutCase& c = GetParam();
  // The fixture has already laid out five seats, so this entry must rebuild the lists and not add
  // to them: size 7 has to give 7 seats, not 12.
  EnterRoom(c.size, 100);
  // An assertion, because the loop below indexes the list up to this count.
  ASSERT_EQ(gm->chairPlayers.size(), static_cast<size_t>(c.seats));
  EXPECT_EQ(gm->chairPlayersImg.size(), static_cast<size_t>(c.seats));
  for (int j = 0; j < c.seats; ++j) {
    eng::GameObject* expected = c.fiveSeatObjects ? gm->chair5Go[j].get() : gm->chair7Go[j].get();
    const eng::Vec2 slot = c.fiveSeatObjects ? gm->chair5Position[j] : gm->chair7Position[j];
    PlayerData* seat = gm->chairPlayers[j].get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->gameObject(), expected);
    EXPECT_TRUE(expected->activeSelf());
    EXPECT_EQ(seat->playerChairIdx, j);
    EXPECT_EQ(expected->rect().anchoredPosition(), slot);
    EXPECT_EQ(gm->chairPlayersImg[j], seat->defaultUserImg);
  }
  // One past the end and a negative index both give null. In the case of size -3 there are no
  // seats, so the first line asks for seat 0.
  EXPECT_EQ(gm->Seat(c.seats), nullptr);
  EXPECT_EQ(gm->Seat(-1), nullptr);
}

// Sizes from the server beyond the seven seat objects build only the seats there are.
INSTANTIATE_TEST_SUITE_P(Table, SeatLayout,
                         ::testing::Values(LayoutCase{5, 5, true}, LayoutCase{7, 7, false},
                                           LayoutCase{6, 6, false}, LayoutCase{12, 7, false},
                                           LayoutCase{-3, 0, false}));

// With five seats, 2 is a valid index, 5 is one past the end and -1 is below the start. Seat 4 is
// checked as well, because an index clamped into the range would have put the picture there.
TEST_F(TableTest, ASeatPictureOutsideTheListChangesNothing) {
  auto picture = eng::MakeSprite("77", 10, 10);
  gm->ReplaceChairPlayersImg(2, picture);
  gm->ReplaceChairPlayersImg(5, picture);
  gm->ReplaceChairPlayersImg(-1, picture);
  ASSERT_EQ(gm->chairPlayersImg.size(), 5u);
  EXPECT_EQ(gm->chairPlayersImg[2], picture);
  EXPECT_NE(gm->chairPlayersImg[4], picture);
}

// Every value is first moved away from its reset state, otherwise a reset that skipped it would go
// unnoticed. The hand is checked after ResetGame and the room after ResetGameManager.
TEST_F(TableTest, ResetGameClearsTheHandAndResetGameManagerTheRoom) {
  gm->stage = "FOR";
  gm->gameNo = "G-1";
  gm->raiseCnt = 2;
  gm->totalBetAmt = 900;
  gm->curBetPlayer = gm->preBetPlayer = 5;
  gm->preBetStatus = "RAI";
  gm->preRsvStatus = "CAL";
  gm->isReservation = true;
  gm->standByExitRoom = true;
  gm->roomPotGame = "Y";
  gm->prebetCashTxt->text = "900";
  gm->bettingBtGo->SetActive(true);
  gm->fmGo->SetActive(true);
  gm->isResult = gm->isCorrectResult = true;
  // The task waits 100 seconds and no time passes before the check, so it can only have stopped
  // because ResetGame ended it.
  gm->ResultEndGameCor =
      gm->StartCoroutine([]() -> eng::Task { co_await eng::WaitForSeconds(100); }());
  PlayerData* seat = gm->Seat(3);
  seat->playerBetStatus = "CAL";
  seat->winAnimator->SetActive(true);

  gm->ResetGame();
  EXPECT_EQ(gm->stage, "NON");
  EXPECT_EQ(gm->gameNo, "");
  EXPECT_EQ(gm->raiseCnt, 0);
  EXPECT_EQ(gm->totalBetAmt, 0);
  // Both started at 5, so clearing only one of them would leave a sum of 5.
  EXPECT_EQ(gm->curBetPlayer + gm->preBetPlayer, 0);
  EXPECT_EQ(gm->preBetStatus, "");
  EXPECT_EQ(gm->preRsvStatus, "NON");
  EXPECT_FALSE(gm->isReservation || gm->standByExitRoom || gm->isResult || gm->isCorrectResult);
  EXPECT_FALSE(gm->ResultEndGameCor.running());
  EXPECT_EQ(gm->roomPotGame, "");
  EXPECT_EQ(gm->prebetCashTxt->text, "0");
  EXPECT_FALSE(gm->bettingBtGo->activeSelf() || gm->fmGo->activeSelf());
  EXPECT_EQ(seat->playerBetStatus, "NON");
  EXPECT_FALSE(seat->winAnimator->activeSelf());

  // Changed only now, after ResetGame has been checked, so that the results below belong to
  // ResetGameManager alone.
  gm->gameHistoryGo->SetActive(true);
  gm->gameHistoryTxt->text = "old hands";
  nm->isExitUser = true;
  gm->ResetGameManager();
  EXPECT_EQ(gm->roomNo, "");
  EXPECT_EQ(gm->size + gm->stake, 0);
  EXPECT_FALSE(nm->isExitUser);
  EXPECT_FALSE(gm->gameHistoryGo->activeSelf());
  // The history goes back to its header line, not to an empty text.
  EXPECT_EQ(gm->gameHistoryTxt->text, "<size=20><color=#ff2525>" + S03("20") + "</color></size>");
  EXPECT_EQ(gm->curRoomPotImg->fillAmount(), 0);
}

// ChairAnimationCor takes a seat index, or -1 to restyle all seats. Each call is given 0.4 seconds
// to finish before the scales are read.
TEST_F(TableTest, SeatStylesFollowWhoSitsWhere) {
  PlayerData* me = SeatMe("PLY", "FOL");
  PlayerData* other = gm->Seat(2);
  other->sessionId = 900;
  PlayerData* empty = gm->Seat(4);
  gm->StartCoroutine(gm->ChairAnimationCor(-1));
  h.stepSeconds(0.4);
  EXPECT_FLOAT_EQ(me->gameObject()->rect().localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(me->playerBetStatusGo->rect().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(other->gameObject()->rect().localScale.x, 0.9f);
  EXPECT_FLOAT_EQ(other->playerBetStatusGo->rect().localScale.x, 1.3f);
  EXPECT_FLOAT_EQ(empty->gameObject()->rect().localScale.x, 0.9f);
  EXPECT_EQ(empty->userImg->color.a, 0);
  EXPECT_EQ(me->userImg->color.a, 1);  // every occupied picture when all seats are restyled

  // Set by hand to a value the full restyle would have overwritten with 1. Restyling seat 0 alone
  // must leave it, because the player's status is "FOL".
  me->userImg->color.a = 0.3f;
  gm->StartCoroutine(gm->ChairAnimationCor(0));
  h.stepSeconds(0.4);
  EXPECT_FLOAT_EQ(me->userImg->color.a, 0.3f);  // a folded seat stays dimmed

  // A spectator looks at another player in seat 0.
  me->sessionId = 901;
  // The styling sets x to -200 and must keep whatever y it finds, so y gets a recognisable value.
  me->sumGoBackground->rect().localPosition.y = 55;
  gm->StartCoroutine(gm->ChairAnimationCor(0));
  h.stepSeconds(0.4);
  EXPECT_FLOAT_EQ(me->gameObject()->rect().localScale.x, 0.9f);
  EXPECT_FLOAT_EQ(me->playerBetStatusGo->rect().localScale.x, 1.3f);
  EXPECT_EQ(me->sumGoBackground->rect().anchoredPosition(), (eng::Vec2{-200, 55}));
}

TEST_F(TableTest, StandUpChairPullsTheSeatsInAndBackToTheirSlots) {
  gm->StartCoroutine(gm->StandUpChair());
  auto distance = [](eng::Vec2 p) { return std::hypot(p.x, p.y); };
  const eng::Vec2 slot = gm->chair5Position[1];
  h.stepSeconds(0.25);
  EXPECT_LT(distance(gm->Seat(1)->gameObject()->rect().anchoredPosition()), distance(slot) / 2);
  h.stepSeconds(0.45);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(gm->Seat(i)->gameObject()->rect().anchoredPosition(), gm->chair5Position[i]);
}

// Nobody is seated at first, so the local player counts as a spectator. Once seated, the shop and
// change buttons work in opposition: CheckChangeRoomBt(true) hides the shop and enables changing,
// false does the reverse.
TEST_F(TableTest, TableButtonsFollowTheSeatAndTheBalance) {
  gm->InGameBtActive(true);
  EXPECT_TRUE(gm->exitBt->interactable);
  EXPECT_FALSE(gm->standUpBt->interactable);
  gm->CheckChangeRoomBt(true);
  EXPECT_TRUE(gm->storeBt->gameObject()->activeSelf());  // a spectator always sees the shop
  SeatMe();
  gm->InGameBtActive(true);
  EXPECT_TRUE(gm->standUpBt->interactable);
  gm->CheckChangeRoomBt(true);
  EXPECT_FALSE(gm->storeBt->gameObject()->activeSelf());
  EXPECT_TRUE(gm->changeBt->interactable);
  gm->CheckChangeRoomBt(false);
  EXPECT_TRUE(gm->storeBt->gameObject()->activeSelf());
  EXPECT_FALSE(gm->changeBt->interactable);
  gm->InGameBtActive(false);
  EXPECT_FALSE(gm->exitBt->interactable || gm->HistoryBt->interactable);
}

TEST_F(TableTest, TheMenuSlidesOpenAndShut) {
  const float x0 = gm->menuBar->rect().localPosition.x;
  gm->OnClickMenu();
  // Had this click counted, the menu would be shut again when _isMenuOpen is checked.
  gm->OnClickMenu();  // ignored while the bar moves
  EXPECT_TRUE(gm->menuBar->activeSelf());
  h.stepSeconds(0.2);
  EXPECT_TRUE(gm->_isMenuOpen);
  EXPECT_FLOAT_EQ(gm->menuBar->rect().localPosition.x, x0 + 378);
  EXPECT_TRUE(gm->menuButton[0]->interactable && gm->menuButton[2]->interactable);
  EXPECT_FALSE(gm->menuButton[1]->interactable);  // needs a seated player
  gm->OnClickMenu();
  // The bar is inactive at once, while _isMenuOpen and the position are checked only after the
  // slide has had its 0.2 seconds.
  EXPECT_FALSE(gm->menuBar->activeSelf());
  h.stepSeconds(0.2);
  EXPECT_FALSE(gm->_isMenuOpen);
  EXPECT_FLOAT_EQ(gm->menuBar->rect().localPosition.x, x0);
  EXPECT_FALSE(gm->menuButton[0]->interactable);
  // Seated while the menu is shut, so the next opening has to look at the seat afresh to enable
  // button 1.
  SeatMe();
  gm->OnClickMenu();
  h.stepSeconds(0.2);
  EXPECT_TRUE(gm->menuButton[1]->interactable);
}

TEST_F(TableTest, TheShopMenuOpensWithItsLabelsAndShuts) {
  eng::GameObject* shade = gm->gameObject()->Find("storeMenu/DeActive");
  ASSERT_NE(shade, nullptr);
  gm->OnClickShopMenu();
  // The bar and the shade appear with the click itself, before any frame has run; the scale and
  // the labels are checked after the animation.
  EXPECT_TRUE(gm->storeMenuBar->activeSelf() && shade->activeSelf());
  h.stepSeconds(0.2);
  EXPECT_TRUE(gm->_isStoreMenuOpen);
  EXPECT_FLOAT_EQ(gm->storeMenuBar->rect().localScale.x, 1);
  EXPECT_EQ(gm->storeBtText->text, S03("26"));
  EXPECT_EQ(gm->freeChipBtText->text, S03("28"));
  for (const auto& b : gm->storeMenuButton) {
    EXPECT_TRUE(b->interactable);
    EXPECT_TRUE(b->gameObject()->parent()->activeSelf());
  }
  gm->OnClickShopMenu();
  h.stepSeconds(0.2);
  EXPECT_FALSE(gm->_isStoreMenuOpen || shade->activeSelf());
  EXPECT_FLOAT_EQ(gm->storeMenuBar->rect().localScale.x, 0);
  for (const auto& b : gm->storeMenuButton) EXPECT_FALSE(b->interactable);
}

}  // namespace

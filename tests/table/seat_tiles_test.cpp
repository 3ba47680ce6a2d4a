// A seat's tiles: dealt tiles shown, the showdown flip, pair values and the local player's
// swaps, and the seat view as the tiles and the room pot reach it.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "engine/audio.h"
#include "table/card_data.h"
#include "table/player_data.h"
#include "table/result_chip_text.h"
#include "table/result_links.h"
#include "table/room_pot_links.h"
#include "table/seat_views.h"
#include "table/tiles.h"
#include "table/tiles_links.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;
using Tile = std::pair<int, int>;

// Checks a seat's tiles from the deal to the showdown: which are shown, what each pair is worth,
// how taps rearrange them and what order is submitted. Most tests write values straight into the
// slots with Deal, drive the seat by a tap or a coroutine, step the harness and read the slots
// back. Slots 0 and 1 are the left pair, slots 2 and 3 the right. The flag gm->isPlayAnime links
// the paths: a running swap holds it, and while it is set taps are refused and dealt tiles wait.
class SeatTiles : public TableTest {
 protected:
  // The seat's tiles as the hand-start handler writes them; the first `shown` face up.
  void Deal(PlayerData* p, const std::vector<Tile>& tiles, int shown) {
    for (size_t i = 0; i < tiles.size(); ++i) {
      p->cardData[i]->topValue = tiles[i].first;
      p->cardData[i]->bottomValue = tiles[i].second;
      p->CardImage(static_cast<int>(i))->gameObject()->SetActive(static_cast<int>(i) < shown);
    }
    p->cardGo->SetActive(true);
  }
  static std::vector<Tile> Order(PlayerData* p, int n = 4) {
    std::vector<Tile> out;
    for (int i = 0; i < n; ++i)
      out.emplace_back(p->cardData[i]->topValue, p->cardData[i]->bottomValue);
    return out;
  }
  // Taps the local player's tiles and lets the swap run out.
  void TapTiles(PlayerData* me) {
    // An accepted tap raises isPlayAnime before it returns, so waiting for the flag to fall really
    // waits for the swap. For a refused tap the wait would end at once.
    ASSERT_TRUE(me->cardGo->GetComponent<eng::Button>()->Tap());
    ASSERT_TRUE(h.stepUntil([&] { return !gm->isPlayAnime; }, 60));
  }
  size_t SwapSounds() {
    return eng::GetAudioLog(h.engine()).playsOf("Sounds/InGame/fx_card_shuffle").size();
  }
  std::array<eng::Vec3, 4> SlotPositions(PlayerData* p) {
    std::array<eng::Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = p->cardData[i]->gameObject()->rect().localPosition;
    return out;
  }
};

// A pair is worth the last digit of its sum: {6,6} and {0,3} give 12 + 3 = 15, so 5. With three
// tiles shown, {2,2} alone would make 4, yet the right pair stays 0 until the fourth is out. A
// slot holding -1 is skipped; adding it would turn the last case's left 5 into 3.
TEST_F(SeatTiles, PairValues) {
  struct Case {
    const char* name;
    std::vector<Tile> tiles;
    int shown, left, right;
  } cases[] = {
      {"four tiles", {{6, 6}, {0, 3}, {2, 2}, {1, 1}}, 4, 5, 6},
      {"three tiles: no right pair yet", {{6, 6}, {0, 3}, {2, 2}, {1, 1}}, 3, 5, 0},
      {"a nine on each side", {{4, 5}, {0, 0}, {3, 3}, {1, 2}}, 4, 9, 9},
      {"tens count nothing", {{5, 5}, {0, 0}, {6, 4}, {0, 0}}, 4, 0, 0},
      {"a slot with no tile counts nothing", {{2, 3}, {-1, -1}, {0, 1}, {0, 1}}, 4, 5, 2},
  };
  PlayerData* me = SeatMe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deal(me, c.tiles, c.shown);
    me->SumCardNum();
    EXPECT_EQ(me->leftSum, c.left);
    EXPECT_EQ(me->rightSum, c.right);
    EXPECT_EQ(me->frontSumTxt->text, std::to_string(c.left));
    EXPECT_EQ(me->backSumTxt->text, std::to_string(c.right));
    EXPECT_EQ(me->frontSumGo->sprite, me->sumGOSprite[c.left == 9 ? 1 : 0]);
    EXPECT_EQ(me->backSumGo->sprite, me->sumGOSprite[c.right == 9 ? 1 : 0]);
  }
}

TEST_F(SeatTiles, SwapsOfFourTilesKeepTheHigherPairOnTheLeft) {
  PlayerData* me = SeatMe();
  const std::array<eng::Vec3, 4> slots = SlotPositions(me);
  Deal(me, {{6, 6}, {0, 3}, {2, 2}, {1, 1}}, 4);
  me->SumCardNum();

  TapTiles(me);  // slot 1 with slot 2; the left pair stays the higher
  EXPECT_EQ(Order(me), (std::vector<Tile>{{6, 6}, {2, 2}, {0, 3}, {1, 1}}));
  EXPECT_EQ(me->leftSum, 6);
  EXPECT_EQ(me->rightSum, 5);
  EXPECT_EQ(SwapSounds(), 1u);

  // The exchange gives left 12 + 2 = 14, so 4, and right 3 + 4 = 7. As the right is higher, the
  // pairs trade sides, each keeping its inner order. That second move has its own sound, so the
  // total goes from 1 to 3.
  TapTiles(me);  // slot 1 with slot 3 (left 4, right 7), then the pairs change sides
  EXPECT_EQ(Order(me), (std::vector<Tile>{{0, 3}, {2, 2}, {6, 6}, {1, 1}}));
  EXPECT_EQ(me->leftSum, 7);
  EXPECT_EQ(me->rightSum, 4);
  EXPECT_EQ(me->backSumTxt->text, "4");
  EXPECT_EQ(SwapSounds(), 3u);
  // Each tile now stands where its slot is.
  h.stepSeconds(0.3);
  EXPECT_EQ(SlotPositions(me), slots);
}

// With three tiles the right pair counts 0 and cannot outrank the left, so no change of sides
// follows a tap. After the second tap the left pair is {0,2} and {6,6}: 2 + 12 = 14, so 4.
TEST_F(SeatTiles, SwapsOfThreeTilesNeverChangeThePairs) {
  PlayerData* me = SeatMe();
  Deal(me, {{0, 1}, {0, 2}, {6, 6}, {-1, -1}}, 3);
  TapTiles(me);  // slot 2 with slot 1
  EXPECT_EQ(Order(me, 3), (std::vector<Tile>{{0, 1}, {6, 6}, {0, 2}}));
  EXPECT_EQ(me->rightSum, 0);
  TapTiles(me);  // slot 2 with slot 0
  EXPECT_EQ(Order(me, 3), (std::vector<Tile>{{0, 2}, {6, 6}, {0, 1}}));
  EXPECT_EQ(me->leftSum, 4);
  EXPECT_EQ(me->rightSum, 0);

  // The fourth tile lands in the slot still empty and the swaps go on with four.
  me->cardData[3]->topValue = 5;
  me->cardData[3]->bottomValue = 5;
  // The values go in before the coroutine starts, since the face it shows is chosen from them.
  eng::TaskHandle deal = me->StartCoroutine(me->CardImageSetting(3));
  h.step(1);
  EXPECT_TRUE(me->CardShown(3));
  EXPECT_EQ(me->CardImage(3)->sprite, CardSprite(*gm, 5, 5));
  TapTiles(me);  // slot 1 with slot 2
  EXPECT_EQ(Order(me), (std::vector<Tile>{{0, 2}, {0, 1}, {6, 6}, {5, 5}}));
}

TEST_F(SeatTiles, TapsThatAreRefused) {
  struct Case {
    const char* name;
    bool stageChange;
    const char* stage;
    bool submitted;
    const char* bet;
    const char* rank;
    bool mine;
    bool allowed;
  } cases[] = {
      {"ordinary tap", false, "FOR", false, "CAL", "", true, true},
      {"ordinary hand rank", false, "FOR", false, "CAL", "HIC", true, true},
      {"during the arrangement stage change", true, "STE", false, "CAL", "", true, true},
      {"during the 4-tile stage change", true, "FOR", false, "CAL", "", true, false},
      {"during the 3-tile stage change", true, "THE", false, "CAL", "", true, false},
      {"after the submission", false, "STE", true, "CAL", "", true, false},
      {"after a fold", false, "FOR", false, "FOL", "", true, false},
      {"a special hand", false, "FOR", false, "CAL", "DOS", true, false},
      {"another player's tiles at seat 0", false, "FOR", false, "CAL", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData* me = SeatMe("PLY", c.bet);
    if (!c.mine) me->sessionId = 9001;
    Deal(me, {{6, 6}, {0, 3}, {2, 2}, {1, 1}}, 4);
    me->isSubmission = c.submitted;
    me->rank = c.rank;
    gm->isStageChange = c.stageChange;
    gm->stage = c.stage;
    me->OnClickChangeCard();
    // Read with no step in between: the flag has to be up as soon as the tap is accepted, or a
    // second tap in the same frame could start another swap.
    EXPECT_EQ(gm->isPlayAnime, c.allowed);
    h.stepSeconds(1);
    EXPECT_FALSE(gm->isPlayAnime);
    // This holds only if each case begins with the exchange of slots 1 and 2, which puts {2,2} in
    // slot 1. An exchange of slots 1 and 3 would give pairs of 4 and 7, change sides and bring
    // {0,3} back to slot 1, as if nothing had moved.
    EXPECT_EQ(Order(me)[1] != Tile(0, 3), c.allowed);
    me->ResetGamePlayer();
  }
  // Nor while a tile animation runs.
  PlayerData* me = SeatMe();
  Deal(me, {{6, 6}, {0, 3}, {2, 2}, {1, 1}}, 4);
  // The last case left isStageChange false and the stage at FOR, so this flag is the one reason to
  // refuse. The test sets it itself, so the unchanged order has to show the refusal.
  gm->isPlayAnime = true;
  me->OnClickChangeCard();
  h.stepSeconds(1);
  EXPECT_EQ(Order(me)[1], Tile(0, 3));
}

TEST_F(SeatTiles, ASwapCutShortLetsTheTableAnimateAgain) {
  PlayerData* me = SeatMe();
  Deal(me, {{6, 6}, {0, 3}, {2, 2}, {1, 1}}, 4);
  eng::TaskHandle swap = me->StartCoroutine(me->cardMoveAnime());
  h.step(2);
  ASSERT_TRUE(gm->isPlayAnime);
  // The flag has to be free as soon as the coroutine is stopped, with no further step. The swap
  // never reaches its own end here, so a release placed only there would leave the flag set and
  // block later taps and dealt tiles.
  me->StopCoroutine(swap);
  EXPECT_FALSE(gm->isPlayAnime);
}

TEST_F(SeatTiles, DealtTileShowsOnceNoTileAnimationRuns) {
  PlayerData* me = SeatMe();
  Deal(me, {{1, 4}, {0, 0}, {3, 6}, {2, 5}}, 0);
  PlayerData* other = gm->Seat(2);
  other->sessionId = 502;
  other->playerType = "PLY";
  other->CardBackGo->SetActive(true);

  // Set before the coroutines start, so both have to wait. Three steps pass with no tile out, and
  // clearing the flag brings both out within two.
  gm->isPlayAnime = true;
  me->StartCoroutine(me->CardImageSetting(2));
  other->StartCoroutine(other->CardImageSetting(1));
  h.step(3);
  EXPECT_FALSE(me->CardShown(2));
  EXPECT_FALSE(other->CardBack(1)->gameObject()->activeSelf());
  gm->isPlayAnime = false;
  h.step(2);
  // The local player sees the face; another player's seat a face-down tile.
  EXPECT_TRUE(me->CardShown(2));
  EXPECT_EQ(me->CardImage(2)->sprite, gm->cardSprite[ConvertCardIdx(3, 6)]);
  EXPECT_FALSE(me->CardShown(0));
  EXPECT_TRUE(other->CardBack(1)->gameObject()->activeSelf());
  EXPECT_FALSE(other->CardShown(1));
}

TEST_F(SeatTiles, SeatsThatDoNotPlayShowNoDealtTile) {
  struct Case {
    const char* name;
    int64_t sessionId;
    const char* type;
    const char* bet;
  } cases[] = {{"empty seat", 0, "PLY", "NON"},
               {"waiting for the next hand", 503, "WAT", "NON"},
               {"folded", 503, "PLY", "FOL"}};
  PlayerData* p = gm->Seat(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p->sessionId = c.sessionId;
    p->playerType = c.type;
    p->playerBetStatus = c.bet;
    p->StartCoroutine(p->CardImageSetting(0));
    p->StartCoroutine(p->CardImageSetting(7));  // no such tile
    h.step(2);
    EXPECT_FALSE(p->CardBack(0)->gameObject()->activeSelf());
  }
}

TEST_F(SeatTiles, ShowdownTurnsTheTilesFaceUp) {
  PlayerData* p = gm->Seat(1);
  p->sessionId = 504;
  Deal(p, {{0, 0}, {1, 2}, {4, 6}, {3, 3}}, 0);
  // The reset changes what the images show but leaves the values in cardData, from which the faces
  // are taken at the end of the flip.
  p->ResetGamePlayer();  // the tile images show the back
  eng::TaskHandle flip = p->StartCoroutine(p->OtherUserCardImageSetting());
  h.step(1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(p->CardShown(i));
    EXPECT_EQ(p->CardImage(i)->sprite, gm->cardSprite[tiles::kBackIdx]);
    // At the first step the tiles are on but still show the back, turned past 90 degrees. The face
    // belongs to the end of the turn, at 0 degrees.
    EXPECT_GT(p->CardImage(i)->gameObject()->rect().localEulerAngles().y, 90.0f);
  }
  ASSERT_TRUE(h.stepUntil([&] { return !flip.running(); }, 30));
  const Tile tiles[4] = {{0, 0}, {1, 2}, {4, 6}, {3, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p->CardImage(i)->sprite, CardSprite(*gm, tiles[i].first, tiles[i].second));
    EXPECT_NEAR(p->CardImage(i)->gameObject()->rect().localEulerAngles().y, 0, 0.01);
  }
}

TEST_F(SeatTiles, FoldGreysTheFaceDownTiles) {
  PlayerData* p = gm->Seat(2);
  p->SetFold();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p->CardBack(i)->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(SeatTiles, TheDealAndTheSubmissionReachTheSeatsThroughTheSeatView) {
  ASSERT_NE(FindInActiveScene<SeatViews>(h.engine()), nullptr);
  PlayerData* other = gm->Seat(2);
  other->sessionId = 505;
  other->playerType = "PLY";
  other->playerBetStatus = "NON";
  other->CardBackGo->SetActive(true);
  eng::TaskHandle deal = gm->StartCoroutine(ShuffleCardCor(gm, 2, 1));
  ASSERT_TRUE(h.stepUntil([&] { return !deal.running(); }, 30));
  h.step(2);
  EXPECT_TRUE(other->CardBack(1)->gameObject()->activeSelf());

  // The arrangement goes to the server in the seat's slot order.
  PlayerData* me = SeatMe();
  Deal(me, {{6, 6}, {0, 3}, {2, 2}, {1, 1}}, 4);
  TapTiles(me);
  gm->gameNo = "G-9";
  ASSERT_TRUE(SubMissionCard(*gm));
  ASSERT_TRUE(Pump([&] { return Frame(0, 1010).has_value(); }));
  const auto card = Frame(0, 1010)->parameterJson["card"];
  // The tap made the order {6,6}, {2,2}, {0,3}, {1,1}. The order as dealt would give 0 and 2 in
  // these two fields, so they tell the two apart.
  EXPECT_EQ(card[1]["top"], 2);
  EXPECT_EQ(card[2]["bottom"], 3);
}

// The chips' result text on a seat's result chip.
class FakeResultChip : public eng::Component, public ResultChipShow {
 public:
  // Finishes in one run and keeps each text, so a repeated call would show up as an extra entry in
  // texts.
  eng::Task SetText(std::string tempText, bool isPlus) override {
    texts.push_back(tempText);
    plus = isPlus;
    co_return;
  }
  std::vector<std::string> texts;
  bool plus = false;
};

TEST_F(SeatTiles, RoomPotWinnersResultChipsShowAndHide) {
  auto* chips = FindInActiveScene<SeatResultChips>(h.engine());
  ASSERT_NE(chips, nullptr);
  PlayerData* p = gm->Seat(3);
  // In place of the seat's own rolling amount.
  if (auto* real = p->resultChip->GetComponent<ResultChipText>())
    p->resultChip->DestroyComponent(real);
  auto* text = p->resultChip->AddComponent<FakeResultChip>();
  chips->ShowResultChip(3, "+1.5K");
  chips->ShowResultChip(42, "+1");  // no such seat
  h.step(1);
  EXPECT_TRUE(p->resultChip->activeSelf());
  EXPECT_EQ(text->texts, (std::vector<std::string>{"+1.5K"}));
  EXPECT_TRUE(text->plus);
  chips->HideResultChips();
  EXPECT_FALSE(p->resultChip->activeSelf());
}

}  // namespace

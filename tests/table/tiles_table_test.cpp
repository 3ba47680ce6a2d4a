// The tiles on the table: the deal of one tile to a seat, the rank badges with the six-devil
// animation at the result, and the submission of the arrangement.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/audio.h"
#include "table/card_data.h"
#include "table/tiles.h"
#include "table/tiles_links.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Seat view double: four tile images and a face-down group under each seat object, and a
// log of the tiles that were shown.
class RecordingTileSeats : public eng::Component, public TileSeatView {
 public:
  // One call of CardImageSetting, with the engine time and the position of the watched object
  // taken at that moment, because the flying tile is moved away again right after landing.
  struct Shown {
    int chair, card;
    double time;
    eng::Vec3 watchedAt;  // where `watch` stood when the tile was shown
  };
  std::vector<Shown> shown;
  // Set by a test to the object whose position it wants logged. While it is empty, watchedAt is
  // the zero vector.
  eng::Ref<eng::GameObject> watch;

  // Looks the tile up by name under the seat at each call, so a tile moved elsewhere in the tree
  // counts as missing and gives null. The submission test relies on this.
  CardData* SeatCard(PlayerData& seat, int i) override {
    eng::GameObject* o = seat.gameObject()->Find("tile" + std::to_string(i));
    return o ? o->GetComponent<CardData>() : nullptr;
  }
  eng::GameObject* FaceDownGroup(PlayerData& seat) override {
    return seat.gameObject()->Find("faceDown");
  }
  // Only records the call and draws nothing. Here _cardIdx is the tile's place within the seat, 0
  // to 3, not a face on the sheet.
  void CardImageSetting(PlayerData& seat, int _cardIdx) override {
    shown.push_back({seat.playerChairIdx, _cardIdx, engine().time().time(),
                     watch ? watch->rect().localPosition : eng::Vec3{}});
  }
};

class Tiles : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // code below would go on with a table that may not exist.
    if (HasFatalFailure()) return;
    eng::GameObject* root = gm->gameObject();
    seats = h.engine().CreateObject("tileSeats", root)->AddComponent<RecordingTileSeats>();
    for (int i = 0; i < gm->size; ++i) {
      eng::GameObject* seatGo = gm->Seat(i)->gameObject();
      // The group is offset from its seat, so a tile that landed on the seat's own position would
      // be told apart from one that reached the group.
      h.engine().CreateObject("faceDown", seatGo)->rect().localPosition = {10, -20, 0};
      for (int t = 0; t < 4; ++t)
        h.engine().CreateObject("tile" + std::to_string(t), seatGo)->AddComponent<CardData>();
    }
    gm->shuffleDealerCardGo = h.engine().CreateObject("dealerTile", root);
    gm->shuffleDealerCardGo->SetActive(false);
    audio = root->AddComponent<eng::AudioSource>();
  }

  // Fills a seat directly, without a server message. The defaults describe a seat that receives
  // tiles; a test changes one argument to take that right away.
  PlayerData* Player(int chair, int64_t sessionId, std::string type = "PLY",
                     std::string bet = "NON") {
    PlayerData* p = gm->Seat(chair);
    p->sessionId = sessionId;
    p->playerType = std::move(type);
    p->playerBetStatus = std::move(bet);
    return p;
  }
  // Counts the sounds since the engine started, so tests that deal more than once compare it with
  // an earlier count.
  size_t ShuffleSounds() {
    return eng::GetAudioLog(h.engine()).playsOf("Sounds/InGame/fx_card_shuffle").size();
  }

  RecordingTileSeats* seats = nullptr;
  eng::AudioSource* audio = nullptr;
};

// Empty halves are -1 because 0 is a real pip value: a tile left at 0 and 0 would look like the
// double blank.
TEST_F(Tiles, TileDataStartsEmptyAndFindsTheTable) {
  CardData* tile = seats->SeatCard(*gm->Seat(1), 2);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->topValue, -1);
  EXPECT_EQ(tile->bottomValue, -1);
  EXPECT_FALSE(tile->IsDealt());
  EXPECT_EQ(tile->gameManager.get(), gm.get());
}

// Follows one deal through its stages: the dealer's tile appears, the flying tile takes over and
// turns, the seat shows its tile on landing, and the flying tile returns hidden to the deck.
TEST_F(Tiles, DealFliesTheTileToTheSeatsFaceDownGroupAndShowsItOnLanding) {
  PlayerData* p = Player(2, 501);
  eng::GameObject* flying = gm->shuffleCard[2].get();
  const eng::Vec3 seatPos = p->gameObject()->rect().localPosition;
  seats->watch = flying;
  const double start = h.engine().time().time();
  eng::TaskHandle deal = gm->StartCoroutine(ShuffleCardCor(gm, 2, 3));

  // Checked before any step, so the coroutine must have shown the dealer's tile in its first
  // stretch, inside StartCoroutine.
  EXPECT_TRUE(gm->shuffleDealerCardGo->activeSelf());
  // In flight: the dealer's tile gives way to the flying tile, turning over.
  h.step(2);
  EXPECT_FALSE(gm->shuffleDealerCardGo->activeSelf());
  EXPECT_TRUE(flying->activeSelf());
  EXPECT_NE(flying->rect().rawEulerAngles().z, 0.0f);
  EXPECT_EQ(ShuffleSounds(), 1u);
  EXPECT_TRUE(seats->shown.empty());

  // Landed: the seat shows tile 3, the flying tile is back at the deck, hidden, and upright
  // once its turn ends.
  ASSERT_TRUE(h.stepUntil([&] { return !seats->shown.empty(); }, 30));
  ASSERT_EQ(seats->shown.size(), 1u);
  EXPECT_EQ(seats->shown[0].chair, 2);
  EXPECT_EQ(seats->shown[0].card, 3);
  // Landing is seen only at a frame boundary, so the time may differ from kDealSeconds by up to
  // 2/30, about 0.067 seconds.
  EXPECT_NEAR(seats->shown[0].time - start, tiles::kDealSeconds, 2.0 / 30);
  // The seat has to show its tile while the flying one is still over the group, at the seat's
  // position plus (10, -20). Resetting the flying tile first would log the deck position instead.
  EXPECT_EQ(seats->shown[0].watchedAt, (seatPos + eng::Vec3{10, -20, 0}));
  EXPECT_FALSE(flying->activeSelf());
  EXPECT_EQ(flying->rect().localPosition, gm->shuffleCardPos);
  // The coroutine outlives the landing, as the turn has still to finish; the upright angle can be
  // checked only after that.
  ASSERT_TRUE(h.stepUntil([&] { return !deal.running(); }, 30));
  h.step(2);
  EXPECT_EQ(flying->rect().rawEulerAngles().z, 0.0f);
}

// Each row breaks one condition of a valid deal, such as tile 4 where a seat has tiles 0 to 3.
// Seat 1 is rewritten in full for each row, so nothing carries over from the row before, and it is
// otherwise a playing seat when the chair number itself is out of range.
TEST_F(Tiles, SeatsThatDoNotPlayReceiveNoTile) {
  struct Case {
    const char* name;
    int64_t sessionId;
    const char* type;
    const char* bet;
    int chair, card;
  };
  const Case cases[] = {
      {"empty seat", 0, "PLY", "NON", 1, 0},
      {"watcher", 501, "WAT", "NON", 1, 0},
      {"folded", 501, "PLY", "FOL", 1, 0},
      {"seat outside the table", 501, "PLY", "NON", 9, 0},
      {"tile number too big", 501, "PLY", "NON", 1, 4},
      {"negative seat", 501, "PLY", "NON", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player(1, c.sessionId, c.type, c.bet);
    const size_t sounds = ShuffleSounds();
    eng::TaskHandle deal = gm->StartCoroutine(ShuffleCardCor(gm, c.chair, c.card));
    h.step(10);
    EXPECT_FALSE(deal.running());
    EXPECT_TRUE(seats->shown.empty());
    EXPECT_FALSE(gm->shuffleDealerCardGo->activeSelf());
    EXPECT_EQ(gm->shuffleCard[1]->rect().localPosition, gm->shuffleCardPos);
    EXPECT_EQ(ShuffleSounds(), sounds);
  }
}

TEST_F(Tiles, DealIsSilentWithSoundEffectsOff) {
  user->fxYN = "N";
  Player(0, 501);
  gm->StartCoroutine(ShuffleCardCor(gm, 0, 0));
  ASSERT_TRUE(h.stepUntil([&] { return !seats->shown.empty(); }, 30));
  EXPECT_EQ(ShuffleSounds(), 0u);
}

// Deals finish one at a time, and the log is emptied before each, so exactly one entry must appear
// per seat. The sound is compared as a difference of one because its log keeps growing.
TEST_F(Tiles, EverySeatOfBothLayoutsIsDealtWithAFlightAndTheShuffleSound) {
  for (int size : {5, 7}) {
    EnterRoom(size, 100);
    for (int chair = 0; chair < size; ++chair) {
      SCOPED_TRACE(std::to_string(size) + " seats, seat " + std::to_string(chair));
      Player(chair, 501 + chair);
      seats->shown.clear();
      const size_t sounds = ShuffleSounds();
      // Stops before the indexing below if the layout has fewer flying tiles than seats.
      ASSERT_LT(chair, static_cast<int>(gm->shuffleCard.size()));
      eng::GameObject* flying = gm->shuffleCard[chair].get();
      eng::TaskHandle deal = gm->StartCoroutine(ShuffleCardCor(gm, chair, 1));
      h.step(2);
      EXPECT_TRUE(flying->activeSelf());
      EXPECT_EQ(ShuffleSounds(), sounds + 1);
      ASSERT_TRUE(h.stepUntil([&] { return !deal.running(); }, 30));
      ASSERT_EQ(seats->shown.size(), 1u);
      EXPECT_EQ(seats->shown[0].chair, chair);
      EXPECT_FALSE(flying->activeSelf());
      EXPECT_EQ(flying->rect().localPosition, gm->shuffleCardPos);
    }
  }
}

class TileBadges : public Tiles {
 protected:
  void SetUp() override {
    Tiles::SetUp();
    if (HasFatalFailure()) return;
    // The table screen's own badges and six-devil show.
    ASSERT_EQ(gm->rankSprite.size(), 5u);
    ASSERT_TRUE(gm->sixDevilAnimator);
    ASSERT_FALSE(gm->sixDevilAnimator->gameObject()->activeSelf());
  }
  size_t DevilSounds() {
    return eng::GetAudioLog(h.engine()).playsOf("Sounds/InGame/sixdevil").size();
  }
};

// An unknown or empty code falls back to badge 0, the same as "DOS". The animation needs both
// "SDS" and the result flag: the first loop passes "SDS" without the flag, the second passes the
// flag with other codes.
TEST_F(TileBadges, EachRankHasItsBadgeAndOnlyTheResultPlaysTheSixDevil) {
  const std::pair<const char*, size_t> cases[] = {{"DOS", 0}, {"BIS", 1}, {"SMS", 2}, {"TWS", 3},
                                                  {"SDS", 4}, {"HIC", 0}, {"", 0}};
  for (const auto& [code, badge] : cases)
    EXPECT_EQ(ConvertRank(*gm, code, 1, false), gm->rankSprite[badge]) << code;
  h.step(3);
  EXPECT_FALSE(gm->sixDevilAnimator->gameObject()->activeSelf());
  EXPECT_EQ(DevilSounds(), 0u);

  for (const char* code : {"DOS", "TWS", "HIC"}) ConvertRank(*gm, code, 1, true);
  h.step(3);
  EXPECT_EQ(DevilSounds(), 0u);
}

// The seat is moved under the animation object for its duration and must come back to the same
// parent and the same place among its siblings. The two waits look half a second before and half a
// second after the end, give or take the first step.
TEST_F(TileBadges, SixDevilDrawsTheSeatInsideTheAnimationForSevenSeconds) {
  eng::GameObject* seatGo = gm->Seat(2)->gameObject();
  eng::GameObject* home = seatGo->parent();
  const int index = seatGo->GetSiblingIndex();
  eng::GameObject* anim = gm->sixDevilAnimator->gameObject();

  EXPECT_EQ(ConvertRank(*gm, "SDS", 2, true), gm->rankSprite[4]);
  h.step(1);
  EXPECT_TRUE(anim->activeSelf());
  EXPECT_EQ(seatGo->parent(), anim);
  EXPECT_EQ(DevilSounds(), 1u);

  h.stepSeconds(tiles::kSixDevilSeconds - 0.5);
  EXPECT_EQ(seatGo->parent(), anim);
  h.stepSeconds(1);
  EXPECT_FALSE(anim->activeSelf());
  EXPECT_EQ(seatGo->parent(), home);
  EXPECT_EQ(seatGo->GetSiblingIndex(), index);
}

TEST_F(TileBadges, BadgesAndSixDevilWithPiecesMissing) {
  // A seat number from outside the table still plays the animation, moving no seat.
  ConvertRank(*gm, "SDS", 42, true);
  h.step(1);
  EXPECT_TRUE(gm->sixDevilAnimator->gameObject()->activeSelf());
  h.stepSeconds(tiles::kSixDevilSeconds + 0.1);
  EXPECT_FALSE(gm->sixDevilAnimator->gameObject()->activeSelf());
  // A seat number that matches nothing must not leave a real seat detached when the animation
  // ends.
  for (int i = 0; i < gm->size; ++i) EXPECT_NE(gm->Seat(i)->gameObject()->parent(), nullptr);

  // Without the badge sheet there is no badge to show.
  gm->rankSprite.resize(2);
  EXPECT_EQ(ConvertRank(*gm, "SDS", 0, false), nullptr);
  EXPECT_EQ(ConvertRank(*gm, "BIS", 0, false), gm->rankSprite[1]);
}

// Both orders of 2 and 5 give face 16, since the rows for 0 and 1 take 7 + 6 = 13 places and 2|5
// is the fourth in the row for 2. With no sprites loaded the result is null, not a read past the
// end.
TEST_F(Tiles, TileSpriteIsTheFaceOrTheBackForValuesOutsideTheSet) {
  EXPECT_EQ(CardSprite(*gm, 2, 5), gm->cardSprite[16]);
  EXPECT_EQ(CardSprite(*gm, 5, 2), gm->cardSprite[16]);
  EXPECT_EQ(CardSprite(*gm, -1, -1), gm->cardSprite[tiles::kBackIdx]);
  EXPECT_EQ(CardSprite(*gm, 7, 3), gm->cardSprite[tiles::kBackIdx]);
  gm->cardSprite.clear();
  EXPECT_EQ(CardSprite(*gm, 0, 0), nullptr);
}

// The tiles are placed out of sheet order on purpose, so a submission that sorted them would fail.
TEST_F(Tiles, SubmissionSendsTheLocalSeatsTilesInTheirCurrentOrder) {
  SeatMe();
  gm->gameNo = "G-7";
  const std::pair<int, int> arranged[] = {{3, 5}, {0, 6}, {1, 1}, {2, 4}};
  for (int i = 0; i < 4; ++i) {
    CardData* t = seats->SeatCard(*gm->Seat(0), i);
    t->topValue = arranged[i].first;
    t->bottomValue = arranged[i].second;
  }
  ASSERT_TRUE(SubMissionCard(*gm));
  ASSERT_TRUE(Pump([&] { return Frame(0, 1010).has_value(); }));
  const auto f = *Frame(0, 1010);
  EXPECT_EQ(f.parameterKeys, (std::vector<std::string>{"roomNo", "gameNo", "sessionId", "card"}));
  EXPECT_EQ(f.parameterJson["roomNo"], "R-1");
  EXPECT_EQ(f.parameterJson["gameNo"], "G-7");
  EXPECT_EQ(f.parameterJson["sessionId"], kMe);
  ASSERT_EQ(f.parameterJson["card"].size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const auto& c = f.parameterJson["card"][i];
    ASSERT_EQ(c.size(), 2u);
    // The order of the keys matters too: an object with sorted keys would begin with "bottom".
    EXPECT_EQ(c.begin().key(), "top");
    EXPECT_EQ(c["top"], arranged[i].first);
    EXPECT_EQ(c["bottom"], arranged[i].second);
  }
}

TEST_F(Tiles, NoSubmissionWithoutTheSeatsFourTiles) {
  SeatMe();
  // Moving the tile out from under the seat makes SeatCard return null for index 3. Three tiles
  // must not go out as a partial arrangement.
  seats->SeatCard(*gm->Seat(0), 3)->gameObject()->SetParent(gm->gameObject());
  EXPECT_FALSE(SubMissionCard(*gm));
  Settle();
  EXPECT_FALSE(Frame(0, 1010).has_value());
}

}  // namespace

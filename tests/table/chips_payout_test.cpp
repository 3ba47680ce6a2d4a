// The result pots: their icons and labels, each pot's winners paid one pot after another,
// the win show on a winner's seat and a pot that goes to an empty seat.
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/widgets.h"
#include "table/chip_betting.h"
#include "table/pot_animator.h"
#include "table/result_chip_text.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

class PayoutTest : public TableTest {
 protected:
  PotAnimator* pots() { return PotAnimator::instance.get(); }
  void Start(std::vector<PotAnimatorPot> p) {
    started = h.engine().time().time();
    show = gm->StartCoroutine(pots()->ResultAnimationStart(std::move(p)));
  }
  // Runs the clock to `seconds` after the show's start.
  void At(double seconds) { h.stepSeconds(started + seconds - h.engine().time().time()); }
  // Chips flying out of the pots now.
  size_t FlyingChips() {
    size_t n = 0;
    for (eng::GameObject* child : pots()->gameObject()->children())
      if (child->name() == "Chip" && !child->destroyRequested()) ++n;
    return n;
  }
  PlayerData* Seated(int idx, int64_t sessionId, int vipLevel) {
    PlayerData* seat = gm->Seat(idx);
    seat->sessionId = sessionId;
    seat->vipLevel = vipLevel;
    return seat;
  }
  static bool On(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

  eng::TaskHandle show;
  double started = 0;
};

TEST_F(PayoutTest, PotIconsAreLabelledInOrderAndFlyFromTheDealerToTheirSlots) {
  ASSERT_TRUE(pots());
  Start({{"M", 2500, {}}, {"S1", 1000, {}}, {"S2", 300, {}}, {"S3", 50000, {}}});
  h.step(1);
  ASSERT_EQ(pots()->potChipGameObjects.size(), 4u);
  ASSERT_EQ(pots()->potChips->childCount(), 4u);
  const char* labels[] = {"1st : 2.5K", "2nd : 1K", "3rd : 300", "4th : 50K"};
  for (size_t k = 0; k < 4; ++k) {
    eng::GameObject* icon = pots()->potChipGameObjects[k].get();
    EXPECT_EQ(icon->GetComponentInChildren<eng::Text>(true)->text, labels[k]);
    EXPECT_EQ(icon->worldPosition(), pots()->dealerTransform->worldPosition());
    // The picture's entry is kept in the name for the payout's chips.
    const std::string& name = icon->name();
    ASSERT_EQ(name.substr(0, name.size() - 1), "PotIcon_");
    const int c = name.back() - '0';
    ASSERT_TRUE(c >= 0 && c < static_cast<int>(pots()->potSprites.size()));
    EXPECT_TRUE(eng::SameSprite(icon->GetComponent<eng::Image>()->sprite, pots()->potSprites[c]));
  }
  h.stepSeconds(PotAnimator::kIconFlight + 0.05);
  for (size_t k = 0; k < 4; ++k)
    EXPECT_EQ(pots()->potChipGameObjects[k]->worldPosition(),
              pots()->potChips->GetChild(k)->worldPosition());

  // A new result replaces the icons of the last one.
  std::vector<eng::Ref<eng::GameObject>> old = pots()->potChipGameObjects;
  Start({{"M", 10, {}}});
  h.step(2);
  for (auto& icon : old) EXPECT_FALSE(icon);
  EXPECT_EQ(pots()->potChipGameObjects.size(), 1u);
  EXPECT_EQ(pots()->potChips->childCount(), 1u);
}

struct LanguageCase {
  const char* language;
  size_t textShown;
};

class PayoutByLanguage : public PayoutTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PayoutByLanguage, EachPotPaysItsWinnersInTurnWithTheSeatsWinShow) {
  ASSERT_TRUE(pots());
  user->languageType = GetParam().language;
  user->fxYN = "Y";
  const size_t text = GetParam().textShown;
  PlayerData* me = Seated(0, kMe, 3);
  PlayerData* other = Seated(2, 900, 1);
  auto& audio = eng::GetAudioLog(h.engine());
  audio.clear();
  Start({{"M", 1000, {{kMe, 600}}}, {"S1", 400, {{900, 400}}}});
  // Seconds from the start; waits end on whole frames, so checks keep a frame or two away.
  const double firstPot = PotAnimator::kIconsShown;
  const double chipsFrom = firstPot + PotAnimator::kShotDelay;
  const double chipsEnd = chipsFrom + 1.0;  // 15 chips, each wait of 0.05 s ends a frame late
  const double secondPot = firstPot + PotAnimator::kBetweenPots;

  At(firstPot + 0.1);
  EXPECT_TRUE(On(me->winAnimator));
  EXPECT_TRUE(On(me->vipWinAnimator));
  EXPECT_TRUE(On(me->winAnimatorText[text]));
  EXPECT_FALSE(On(me->winAnimatorText[1 - text]));
  EXPECT_FALSE(On(other->winAnimator));
  EXPECT_EQ(FlyingChips(), 0u);

  At(chipsFrom + 0.2);
  EXPECT_GT(FlyingChips(), 0u);
  EXPECT_TRUE(On(pots()->potChipGameObjects[0]));
  // The seat's amount rolls up meanwhile.
  auto* roll = me->gameObject()->GetComponentInChildren<ResultChipText>(true);
  ASSERT_TRUE(roll);
  EXPECT_TRUE(roll->gameObject()->activeSelf());
  EXPECT_EQ(roll->text, "+600");

  At(chipsEnd + 0.1);
  EXPECT_FALSE(On(pots()->potChipGameObjects[0]));
  EXPECT_TRUE(On(pots()->potChipGameObjects[1]));
  EXPECT_TRUE(On(me->winAnimator));
  EXPECT_EQ(audio.playsOf("Sounds/InGame/chip").size(), 1u);  // the first chip only
  At(chipsEnd + PotAnimator::kWinShowAfterShot + 0.1);
  EXPECT_FALSE(On(me->winAnimator));
  EXPECT_FALSE(On(me->vipWinAnimator));
  EXPECT_FALSE(On(me->winAnimatorText[text]));
  EXPECT_EQ(FlyingChips(), 0u);

  // The second pot, 3 s after the first; a VIP level of 1 shows no VIP show.
  At(secondPot - 0.1);
  EXPECT_FALSE(On(other->winAnimator));
  At(secondPot + 0.1);
  EXPECT_TRUE(On(other->winAnimator));
  EXPECT_FALSE(On(other->vipWinAnimator));
  EXPECT_TRUE(On(other->winAnimatorText[text]));
  At(secondPot + PotAnimator::kBetweenPots - 0.1);
  EXPECT_TRUE(show.running());
  EXPECT_FALSE(On(pots()->potChipGameObjects[1]));
  At(secondPot + PotAnimator::kBetweenPots + 0.1);
  EXPECT_FALSE(show.running());
}

INSTANTIATE_TEST_SUITE_P(Chips, PayoutByLanguage,
                         ::testing::Values(LanguageCase{"eng", 0}, LanguageCase{"idn", 1}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST_F(PayoutTest, APotOfNoPlayerGoesToAnEmptySeatWithoutPayout) {
  ASSERT_TRUE(pots());
  user->fxYN = "N";
  Seated(0, kMe, 3);                                            // seats 1..4 are empty
  Start({{"M", 500, {{0, 500}}}, {"S1", 300, {{4242, 300}}}});  // 4242 left the table
  At(PotAnimator::kIconsShown + 0.1);
  EXPECT_FALSE(On(pots()->potChipGameObjects[0]));
  At(PotAnimator::kIconsShown + PotAnimator::kBetweenPots + PotAnimator::kShotDelay + 0.2);
  EXPECT_TRUE(On(pots()->potChipGameObjects[1]));
  EXPECT_EQ(FlyingChips(), 0u);
  for (auto& seat : gm->chairPlayers) EXPECT_FALSE(On(seat->winAnimator));
}

}  // namespace

// Rolling amounts: a seat's signed result amount and the room pot's amount, built from digit
// strips and symbol pictures, each strip scrolling to its digit.
#include "engine/animator.h"
#include "engine/image.h"
#include "table/result_chip_text.h"
#include "table/room_pot_result_chip.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// What a character of a rolled text became: its digit, or the symbol sprite's name.
std::string Shape(const RollingDigit& c) {
  // A digit of 0 or more marks a rolling strip; a negative one marks a symbol, which is written as
  // its sprite name in brackets. A symbol without an image gives "[]" and so fails the comparison
  // instead of crashing.
  if (c.digit >= 0) return std::to_string(c.digit);
  auto* picture = c.go->GetComponent<eng::Image>();
  return "[" + (picture ? picture->spriteName() : std::string()) + "]";
}

// Works for the seat's amount and the room pot's alike, since it needs nothing but characters().
// The text "1.5" would give 1, the bracketed dot picture and 5.
template <class Roller>
std::string Shapes(const Roller& r) {
  std::string out;
  for (const RollingDigit& c : r.characters()) out += Shape(c);
  return out;
}

// Compares each strip's height with the resting height of its digit. Symbols have no strip and are
// skipped, so a text of symbols alone would pass.
template <class Roller>
bool AllAtTheirDigits(const Roller& r, float within) {
  for (const RollingDigit& c : r.characters())
    if (c.digit >= 0 && std::abs(c.go->rect().localPosition.y - DigitStripY(c.digit)) > within)
      return false;
  return true;
}

class RollingTest : public TableTest {
 protected:
  // The seat and its amount are both switched on before a test starts a roll, because hiding the
  // amount ends one. A failed assertion here keeps the test body from running with a null chip.
  void SetUp() override {
    TableTest::SetUp();
    chip = gm->Seat(1)->gameObject()->GetComponentInChildren<ResultChipText>(true);
    ASSERT_TRUE(chip);
    gm->Seat(1)->gameObject()->SetActive(true);
    chip->gameObject()->SetActive(true);
  }
  // Checks both signs together, so a sign left on from an earlier text is noticed as well as a
  // missing one.
  bool Signs(bool plus, bool minus) {
    return chip->plusText->activeSelf() == plus && chip->minusText->activeSelf() == minus;
  }
  ResultChipText* chip = nullptr;
};

// The expected shapes leave out the leading sign, which is a separate object and not one of the
// characters. The strip template is the sprite name without its folder.
struct SignedCase {
  const char* text;
  bool isPlus;
  const char* shapes;
  const char* stripTemplate;
};

class SignedRoll : public RollingTest, public ::testing::WithParamInterface<SignedCase> {};

TEST_P(SignedRoll, BuildsOneCharacterPerSymbolAndRollsEachStripToItsDigit) {
  const SignedCase& c = GetParam();
  // The text and the signs are checked before the first frame step, so SetText must set them
  // before its first wait.
  eng::TaskHandle roll = chip->StartCoroutine(chip->SetText(c.text, c.isPlus));
  EXPECT_EQ(chip->text, c.text);
  EXPECT_TRUE(Signs(c.isPlus, !c.isPlus));
  h.step(2);
  EXPECT_EQ(Shapes(*chip), c.shapes);
  // The row holds the two signs and then the characters, nothing left of an earlier text.
  EXPECT_EQ(chip->grid->childCount(), 2 + chip->characters().size());
  // Symbols are left out here because their sprite names, with the plus or minus variant, were
  // already compared through Shapes.
  for (const RollingDigit& d : chip->characters()) {
    if (d.digit >= 0) {
      EXPECT_EQ(d.go->GetComponent<eng::Image>()->spriteName(),
                std::string("Image/InGame/") + c.stripTemplate);
    }
  }
  EXPECT_TRUE(chip->isAnimStart);

  auto* animator = chip->gameObject()->GetComponent<eng::Animator>();
  // The two steps bracket the change to "End": not yet reached 0.1 s before kEndAfter, reached
  // about 0.1 s after it. The two frames stepped earlier also count towards this time.
  h.stepSeconds(ResultChipText::kEndAfter - 0.1);
  EXPECT_FALSE(animator->IsInState("End"));
  h.stepSeconds(0.2);
  EXPECT_TRUE(animator->IsInState("End"));
  EXPECT_TRUE(AllAtTheirDigits(*chip, 1));
  EXPECT_TRUE(roll.running());
  // The roll stays alive after "End" for kHoldAfterEnd; isAnimStart is cleared when it finishes.
  h.stepSeconds(ResultChipText::kHoldAfterEnd);
  EXPECT_FALSE(roll.running());
  EXPECT_FALSE(chip->isAnimStart);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, SignedRoll,
    ::testing::Values(SignedCase{"+999.99K", true,
                                 "999[Image/InGame/result_plus_dot]99[Image/InGame/result_plus_k]",
                                 "result_numbers_plus"},
                      SignedCase{"-1.5M", false,
                                 "1[Image/InGame/result_minus_dot]5[Image/InGame/result_minus_m]",
                                 "result_numbers_minus"},
                      SignedCase{"+2.25B", true,
                                 "2[Image/InGame/result_plus_dot]25[Image/InGame/result_plus_b]",
                                 "result_numbers_plus"},
                      // A last character that is a digit stays a digit; a point only counts inside.
                      SignedCase{"+50", true, "50", "result_numbers_plus"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(RollingTest, ANewTextReplacesTheOldCharacters) {
  chip->StartCoroutine(chip->SetText("+1.5K", true));
  h.step(3);
  // Stops the first roll midway, so it cannot tidy up after itself. The second SetText has to
  // remove the old characters: two signs and one strip for 7 make the 3 children.
  chip->StopAllCoroutines();
  chip->StartCoroutine(chip->SetText("-7", false));
  h.step(3);
  EXPECT_EQ(Shapes(*chip), "7");
  EXPECT_EQ(chip->grid->childCount(), 3u);
  EXPECT_TRUE(Signs(false, true));
}

TEST_F(RollingTest, ZeroRollsOneStripWithoutSignUntilTheAmountIsHidden) {
  // Zero shows neither sign even though isPlus is true.
  eng::TaskHandle roll = chip->StartCoroutine(chip->SetText("0", true));
  EXPECT_TRUE(Signs(false, false));
  h.step(2);
  EXPECT_EQ(Shapes(*chip), "0");
  auto* animator = chip->gameObject()->GetComponent<eng::Animator>();
  h.stepSeconds(ResultChipText::kZeroEndAfter - 0.2);
  EXPECT_FALSE(animator->IsInState("End"));
  EXPECT_TRUE(AllAtTheirDigits(*chip, 1));
  h.stepSeconds(0.4);
  EXPECT_TRUE(animator->IsInState("End"));
  // A signed amount would have finished by now. Zero has no such end and keeps running until its
  // object is hidden.
  h.stepSeconds(5);
  EXPECT_TRUE(roll.running());
  EXPECT_TRUE(chip->isAnimStart);

  // Hiding the amount ends the roll; the task was started elsewhere, as the result show does.
  roll = gm->StartCoroutine(chip->SetText("0", true));
  h.step(2);
  chip->gameObject()->SetActive(false);
  h.step(2);
  EXPECT_FALSE(chip->isAnimStart);
  EXPECT_FALSE(roll.running());
}

TEST_F(TableTest, TheRoomPotAmountRollsFromTheLastCharacterToTheFirst) {
  eng::GameObject* result = gm->roomPotAnimator->gameObject()->Find("RoomPotWinText/RoomPotResult");
  ASSERT_TRUE(result);
  auto* amount = result->GetComponent<RoomPotResultChip>();
  ASSERT_TRUE(amount);
  result->SetActive(true);
  eng::TaskHandle roll = amount->StartCoroutine(amount->SetText("1.52K"));
  EXPECT_EQ(amount->text, "1.52K");
  h.step(2);
  ASSERT_EQ(Shapes(*amount), "1[Image/InGame/result_plus_dot]52[Image/InGame/result_plus_k]");
  // Five children for the five characters of "1.52K": unlike a seat's row, this one holds no sign
  // objects.
  EXPECT_EQ(amount->grid->childCount(), 5u);
  EXPECT_TRUE(amount->isAnimStart);
  const auto& c = amount->characters();
  // Saved before the first character's turn, to show later that its strip has not moved yet.
  const float first = c[0].go->rect().localPosition.y;

  // "K" takes its turn without moving, then "2" rolls in 0.2 s, then "5".
  h.stepSeconds(2 * RoomPotResultChip::kStep + 0.05);
  // After two steps "K" and "2" have had their turns. The 0.05 s margin falls into the turn of
  // "5", so the strip of "1" must still be where it was.
  EXPECT_FLOAT_EQ(c[3].go->rect().localPosition.y, DigitStripY(2));
  EXPECT_FLOAT_EQ(c[0].go->rect().localPosition.y, first);
  // Brings the total to five steps, one for each character: "K", "2", "5", the point and "1".
  h.stepSeconds(3 * RoomPotResultChip::kStep);
  EXPECT_TRUE(AllAtTheirDigits(*amount, 0.01f));
  EXPECT_FALSE(amount->isAnimStart);
  h.step(2);
  EXPECT_FALSE(roll.running());

  // A second amount starts from an empty row.
  amount->StartCoroutine(amount->SetText("80"));
  h.step(3);
  EXPECT_EQ(Shapes(*amount), "80");
  EXPECT_EQ(amount->grid->childCount(), 2u);
}

}  // namespace

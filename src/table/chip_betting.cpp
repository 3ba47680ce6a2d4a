/*
 * Turns a bet into chips that fly from a seat to the middle of the table, and clears them away
 * later. Betting splits the amount, creates one chip per part and keeps it in bettingChips.
 * EndGame sends those chips to the dealer before destroying them, while AllClear destroys them at
 * once. ShootToSeat moves a single chip to a seat.
 */
#include "table/chip_betting.h"

#include <algorithm>

#include "app/common_function.h"
#include "app/user_data.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/outline.h"
#include "engine/tween_values.h"
#include "engine/widgets.h"
#include "table/game_manager.h"
#include "table/player_data.h"

eng::Ref<ChipBetting> ChipBetting::instance;

void ChipBetting::Awake() {
  instance = this;
}

void ChipBetting::OnDestroy() {
  // Cleared only if it still points here, so destroying an older object does not unregister a
  // newer one.
  if (instance.get() == this) instance.reset();
}

// Repeatedly takes the first denomination that fits, so kDenominations must run from large to
// small and end in 1; otherwise find_if could return end(), which is dereferenced. With 100, 10
// and 1, an amount of 120 gives 100, 10, 10, reversed to 10, 10, 100. Amounts below 1 give no
// chips.
std::vector<int> ChipBetting::ThrowChips(int money) {
  std::vector<int> chips;
  while (money >= 1) {
    const int d = *std::find_if(kDenominations.begin(), kDenominations.end(),
                                [money](int v) { return v <= money; });
    chips.push_back(d);
    money -= d;
  }
  std::reverse(chips.begin(), chips.end());
  return chips;
}

// Each limit belongs to the higher band: 99 is band 0, 100 is band 1, 10000 is band 2 and 1000000
// is band 3.
int ChipBetting::ValueBand(int value) {
  if (value < 100) return 0;
  if (value < 10000) return 1;
  if (value < 1000000) return 2;
  return 3;
}

void ChipBetting::Dress(eng::GameObject& chip, int band) const {
  if (band < 0 || band >= kBands) return;
  if (auto* picture = chip.GetComponent<eng::Image>()) picture->sprite = chipSprites[band];
  if (auto* outline = chip.GetComponentInChildren<eng::Outline>(true))
    outline->effectColor = chipOutlineColor[band];
}

void ChipBetting::Betting(int money, int playerIdx) {
  PlayerData* seat = gameManager ? gameManager->Seat(playerIdx) : nullptr;
  if (money < 1 || !seat) return;
  const eng::Vec3 from = seat->gameObject()->worldPosition();
  const eng::Vec2 centre = gameObject()->rect().anchoredPosition();
  CommonFunction* common = CommonFunction::Instance();
  for (int value : ThrowChips(money)) {
    eng::GameObject* chip = engine().Instantiate(chipPrefab, gameObject());
    if (!chip) return;
    if (auto* audio = chip->GetComponent<eng::AudioSource>()) audio->Stop();
    chip->setWorldPosition(from);
    // Scatters the chips around the centre, wider sideways than up and down, so they do not land
    // on one spot.
    const float dx = static_cast<float>(engine().random().Range(-100, 100));
    const float dy = static_cast<float>(engine().random().Range(-40, 40));
    eng::tween::AnchorPosTo(chip, centre + eng::Vec2{dx, dy}, kThrowSeconds);
    if (auto* label = chip->GetComponentInChildren<eng::Text>(true))
      label->text = common->NumberonPoint(value, false);
    Dress(*chip, ValueBand(value));
    bettingChips.emplace_back(chip);
  }
}

void ChipBetting::DestroyLater(eng::GameObject* o, float seconds) {
  // The chip may be destroyed before the delay ends, so the callback checks its reference first.
  eng::Ref<eng::GameObject> gone(o);
  eng::tween::MakeSequence(o->engine()).AppendInterval(seconds).AppendCallback([gone] {
    if (gone) gone->engine().Destroy(gone.get());
  });
}

void ChipBetting::ShootToSeat(eng::GameObject& chip, const PlayerData& seat, bool first,
                              float scale, float seconds) {
  // Only the chip marked first plays the sound, so a group of chips is heard once.
  if (first && UserData::Instance()->fxYN == "Y")
    if (auto* audio = chip.GetComponent<eng::AudioSource>()) audio->Play();
  chip.rect().localScale = {scale, scale, scale};
  // Aims at the player's picture, or at the seat itself when there is none.
  const eng::GameObject* picture = seat.userImg ? seat.userImg->gameObject() : seat.gameObject();
  eng::tween::MoveTo(&chip, picture->worldPosition(), seconds);
  DestroyLater(&chip, seconds);
}

void ChipBetting::EndGame() {
  const eng::Vec2 dealer =
      dealerTransform ? dealerTransform->rect().anchoredPosition() : eng::Vec2{};
  for (auto& ref : bettingChips) {
    eng::GameObject* chip = ref.get();
    if (!chip) continue;
    eng::tween::AnchorPosTo(chip, dealer, kSweepSeconds);
    DestroyLater(chip, kSweepDestroySeconds);
  }
  // Emptied while the chips are still moving: the count is 0 straight away, and their removal is
  // left to DestroyLater.
  bettingChips = {};
}

void ChipBetting::AllClear() {
  StopAllCoroutines();
  for (auto& ref : bettingChips)
    if (ref) engine().Destroy(ref.get());
  bettingChips.clear();
}

int ChipBetting::GetBettingChipsCount() const {
  return static_cast<int>(bettingChips.size());
}

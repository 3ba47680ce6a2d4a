/*
 * Plays out a hand's result pot by pot. ResultAnimationStart stores the pots and runs
 * WinPotAnimation, which flies an icon per pot from the dealer to its slot and then starts a
 * ShotChis task for each seated winner. These tasks share winpot and potChipGameObjects, both
 * indexed by pot, so the two lists must stay in step. The picture index drawn for an icon travels
 * in the icon's object name and is read back to dress the flying chips alike. AllClear stops the
 * show before it removes what the show made.
 */
#include "table/pot_animator.h"

#include <charconv>
#include <utility>

#include "app/common_function.h"
#include "app/user_data.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/tween_values.h"
#include "engine/widgets.h"
#include "table/chip_betting.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/result_game.h"

eng::Ref<PotAnimator> PotAnimator::instance;

namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void PotAnimator::Awake() {
  instance = this;
}

void PotAnimator::OnDestroy() {
  // Only the registered instance clears the pointer, so a late destroy cannot unregister a
  // successor.
  if (instance.get() == this) instance.reset();
}

std::string PotAnimator::PotLabel(int k, double totalPotAmt) {
  static constexpr const char* kSuffix[] = {"st : ", "nd : ", "rd : "};
  // k counts from 0, so 2 gives "3rd : " and 3 gives "4th : ".
  const char* suffix = k >= 0 && k < 3 ? kSuffix[k] : "th : ";
  return std::to_string(k + 1) + suffix + CommonFunction::Instance()->NumberonPoint(totalPotAmt);
}

void PotAnimator::DestroyIcons() {
  for (auto& icon : potChipGameObjects)
    if (icon) engine().Destroy(icon.get());
  // With the list empty, Icon returns null for every pot until the next show fills it.
  potChipGameObjects = {};
}

eng::GameObject* PotAnimator::Icon(int potId) const {
  if (potId < 0 || static_cast<size_t>(potId) >= potChipGameObjects.size()) return nullptr;
  return potChipGameObjects[potId].get();
}

int PotAnimator::IconSpriteIdx(const eng::GameObject& icon) {
  const std::string& name = icon.name();
  // The last underscore counts, so a template name may hold others: "pot_icon_4" gives 4.
  const size_t mark = name.rfind('_');
  if (mark == std::string::npos) return -1;
  int c = -1;
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data() + mark + 1, end, c);
  // The number must reach the end of the name; a tail such as "4x" or an empty one gives -1.
  return ec == std::errc() && p == end ? c : -1;
}

eng::Task PotAnimator::ResultAnimationStart(std::vector<pot> pot) {
  // New icons are appended, so old entries must go first or index k would no longer mean pot k.
  DestroyIcons();
  winpot = std::move(pot);
  // The show runs as this component's own task so that clearing the table stops it.
  eng::TaskHandle show = StartCoroutine(WinPotAnimation());
  co_await show;
}

eng::Task PotAnimator::WinPotAnimation() {
  // Iterates over a copy of the child list, so destroying children cannot disturb the loop.
  if (potChips)
    for (eng::GameObject* child : std::vector(potChips->children())) engine().Destroy(child);
  // One entry per pot, null where there is no slot to fly to.
  std::vector<eng::Ref<eng::GameObject>> slots;
  for (size_t k = 0; k < winpot.size(); ++k)
    slots.emplace_back(potChips ? engine().Instantiate(potPrefab, potChips.get()) : nullptr);
  co_await eng::NextFrame();

  // The slots are in their places whether or not a layout pass ran since they were made.
  if (potChips)
    if (auto* layout = potChips->GetComponent<eng::LayoutGroup>()) layout->Place();
  const eng::Vec3 dealer = dealerTransform ? dealerTransform->worldPosition() : eng::Vec3{};
  for (size_t k = 0; k < winpot.size(); ++k) {
    const int c = engine().random().Range(0, static_cast<int>(potSprites.size()));
    eng::GameObject* icon = engine().Instantiate(potIconPrefab, gameObject());
    if (!icon) {
      // A null entry holds the place of pot k, so that later icons keep their index.
      potChipGameObjects.emplace_back(nullptr);
      continue;
    }
    // The bounds check covers an empty potSprites, where no index is valid; the picture then gets
    // no sprite.
    if (auto* picture = icon->GetComponent<eng::Image>())
      picture->sprite = static_cast<size_t>(c) < potSprites.size() ? potSprites[c] : nullptr;
    // IconSpriteIdx reads this suffix back, so it must stay the last part of the name.
    icon->setName(icon->name() + "_" + std::to_string(c));
    icon->setWorldPosition(dealer);
    if (auto* label = icon->GetComponentInChildren<eng::Text>(true))
      label->text = PotLabel(static_cast<int>(k), winpot[k].totalPotAmt);
    // Without a slot the icon simply stays at the dealer's position.
    if (slots[k]) eng::tween::MoveTo(icon, slots[k]->worldPosition(), kIconFlight);
    potChipGameObjects.emplace_back(icon);
  }
  // The flight takes 0.25 of these 2 seconds; the icons rest in their slots for the remainder.
  co_await eng::WaitForSeconds(kIconsShown);

  const bool english = UserData::Instance()->languageType == "eng";
  for (size_t k = 0; k < winpot.size(); ++k) {
    GameManager* gm = gameManager.get();
    // Checked again for each pot, because the table controller may have gone during the wait.
    if (!gm) co_return;
    for (const winner& w : winpot[k].winners) {
      int seatIdx = -1;
      for (size_t i = 0; i < gm->chairPlayers.size(); ++i)
        if (gm->chairPlayers[i] && gm->chairPlayers[i]->sessionId == w.sessionId) {
          seatIdx = static_cast<int>(i);
          break;
        }
      PlayerData* seat = gm->Seat(seatIdx);
      if (!seat) continue;
      // A winner entry with session 0 is paid nothing; its pot's icon is just hidden.
      if (w.sessionId == 0) {
        if (eng::GameObject* icon = Icon(static_cast<int>(k))) icon->SetActive(false);
        continue;
      }
      Show(seat->winAnimator, true);
      if (seat->vipLevel > 1) Show(seat->vipWinAnimator, true);
      Show(seat->winAnimatorText[0], english);
      Show(seat->winAnimatorText[1], !english);
      // Not awaited, so all winners of one pot are paid side by side.
      StartCoroutine(ShotChis(static_cast<int>(k), seatIdx, w.winPotAmt));
    }
    // The winner effects go off about 0.7 + 15 * 0.05 + 0.5 = 1.95 seconds into a payout, so this
    // pause of 3 lets them finish before the same seat can win the next pot.
    co_await eng::WaitForSeconds(kBetweenPots);
  }
}

eng::Task PotAnimator::ShotChis(int potId, int _playerIdx, double winPotAmt) {
  co_await eng::WaitForSeconds(kShotDelay);
  GameManager* gm = gameManager.get();
  eng::Ref<PlayerData> seat = gm ? gm->Seat(_playerIdx) : nullptr;
  if (!seat) co_return;
  // The amount roll is not awaited, so it runs while the chips fly, and it belongs to GameResult
  // rather than to this component.
  if (auto* result = gm->gameObject()->GetComponent<GameResult>())
    result->StartCoroutine(result->ResultPotAnime(_playerIdx, winPotAmt));

  // The chip source, icon and seat are tested on every round because each wait may outlast them; a
  // missing one skips the chip but keeps the rhythm.
  for (int i = 0; i < kShotChips; ++i) {
    ChipBetting* chips = ChipBetting::instance.get();
    eng::GameObject* icon = Icon(potId);
    if (chips && icon && seat) {
      if (eng::GameObject* chip = engine().Instantiate(chips->chipPrefab, gameObject())) {
        chip->setWorldPosition(icon->worldPosition());
        chips->Dress(*chip, IconSpriteIdx(*icon));
        ChipBetting::ShootToSeat(*chip, *seat, i == 0, kShotScale, kShotFlight);
      }
    }
    co_await eng::WaitForSeconds(kShotInterval);
  }
  // Several winners of one pot hide the same icon, which is harmless to repeat.
  if (eng::GameObject* icon = Icon(potId)) icon->SetActive(false);
  co_await eng::WaitForSeconds(kWinShowAfterShot);
  if (seat) {
    Show(seat->winAnimator, false);
    Show(seat->vipWinAnimator, false);
    Show(seat->winAnimatorText[0], false);
    Show(seat->winAnimatorText[1], false);
  }
  co_await eng::WaitForSeconds(kShotEnd);
}

void PotAnimator::AllClear() {
  // Tasks stop first, so none can add a slot or icon after the removal below.
  StopAllCoroutines();
  if (potChips)
    for (eng::GameObject* child : std::vector(potChips->children())) engine().Destroy(child);
  DestroyIcons();
}

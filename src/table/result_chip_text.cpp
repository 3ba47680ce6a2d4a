/*
 * Builds a row of digit strips and symbol pictures from an amount text and scrolls the strips to
 * their digits. SetText fills characters_ while the grid's layout is on, lets the layout place the
 * row, switches it off and raises isAnimStart. Update moves the strips while that flag is set. A
 * zero amount takes its own branch, with a slower roll whose ending is triggered from Update
 * instead of SetText.
 */
#include "table/result_chip_text.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/layout_group.h"

int DigitOf(char c) {
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

int SymbolOf(char c) {
  switch (c) {
    case 'K':
      return 0;
    case 'M':
      return 1;
    case 'B':
      return 2;
    case '.':
      return 3;
    default:
      return -1;
  }
}

namespace {

void Layout(const eng::Ref<eng::GameObject>& grid, bool on) {
  if (grid)
    if (auto* layout = grid->GetComponent<eng::LayoutGroup>()) layout->setEnabled(on);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

eng::GameObject* ResultChipText::AddStrip(bool isPlus, int digit) {
  eng::GameObject* strip = engine().Instantiate(isPlus ? plusNumbers : minusNumbers, grid.get());
  if (strip) characters_.push_back({strip, digit});
  return strip;
}

eng::GameObject* ResultChipText::AddSymbol(bool isPlus, int entry) {
  eng::GameObject* symbol = engine().Instantiate(numbers, grid.get());
  if (!symbol) return nullptr;
  const auto& sprites = isPlus ? plusSprites : minusSprites;
  // The cast turns a negative entry into a huge index, so one check covers both ends.
  if (auto* picture = symbol->GetComponent<eng::Image>())
    picture->sprite = static_cast<size_t>(entry) < sprites.size() ? sprites[entry] : nullptr;
  // Digit -1 makes Update leave the picture where the layout put it.
  characters_.push_back({symbol, -1});
  return symbol;
}

void ResultChipText::ClearCharacters() {
  characters_.clear();
  if (!grid) return;
  const auto& children = grid->children();
  // Children 0 and 1 are the sign objects, which are kept for the next amount.
  for (size_t i = 2; i < children.size(); ++i) engine().Destroy(children[i]);
}

eng::Task ResultChipText::SetText(std::string tempText, bool isPlus) {
  eng::Ref<ResultChipText> self(this);
  // Update must not move strips while the row is being rebuilt.
  isAnimStart = false;
  zeroRoll_ = false;
  text = tempText;
  Layout(grid, true);
  ClearCharacters();

  if (tempText == "0") {
    Show(plusText, false);
    Show(minusText, false);
    isAnimStart = true;
    zeroRoll_ = true;
    zeroRollTime_ = 0;
    co_await eng::NextFrame();
    if (!self || !grid) co_return;
    // A lone strip without a sign; its target is 35 * 0 - 125 = -125.
    AddStrip(true, 0);
    // Once the row has placed the strip it lets go of it, so that the strip can roll.
    co_await eng::NextFrame();
    if (!self) co_return;
    Layout(grid, false);
    auto rolling = [self] { return self && self->isAnimStart; };
    // Update triggers "End" but leaves isAnimStart set; OnDisable clears it, which ends this wait.
    co_await eng::WaitWhile(rolling);
    co_return;
  }

  Show(plusText, isPlus);
  Show(minusText, !isPlus);
  co_await eng::NextFrame();
  if (!self || !grid) co_return;
  // Character 0 is the sign, shown by its own object. "+1.5K" gives strip 1, picture ".", strip 5
  // and picture "K".
  for (size_t i = 1; i < tempText.size(); ++i) {
    const char c = tempText[i];
    const bool last = i + 1 == tempText.size();
    const int symbol = SymbolOf(c);
    // "K", "M" and "B" count only as the last character and "." only before it; anything else
    // becomes a strip, which stays still if it is no digit.
    if (last ? symbol >= 0 && symbol < 3 : symbol == 3)
      AddSymbol(isPlus, symbol);
    else
      AddStrip(isPlus, DigitOf(c));
  }
  co_await eng::NextFrame();
  if (!self) co_return;
  Layout(grid, false);
  isAnimStart = true;
  co_await eng::WaitForSeconds(kEndAfter);
  if (!self) co_return;
  if (auto* animator = gameObject()->GetComponent<eng::Animator>()) animator->SetTrigger("End");
  co_await eng::WaitForSeconds(kHoldAfterEnd);
  // The flag falls 1 + 2 = 3 seconds after the roll began, and the digits stop being driven.
  if (self) isAnimStart = false;
}

void ResultChipText::Update() {
  if (!isAnimStart) return;
  const double dt = engine().time().deltaTime();
  // Each frame covers a share of the remaining distance: at 0.02 seconds a frame, 6 * 0.02 = 0.12
  // of it. The cap at 1 makes a long frame land on the target instead of passing it.
  const float t = static_cast<float>(std::min(1.0, (zeroRoll_ ? kZeroRollRate : kRollRate) * dt));
  for (const RollingDigit& c : characters_) {
    if (!c.go || c.digit < 0) continue;
    eng::RectTransform& r = c.go->rect();
    r.localPosition.y += (DigitStripY(c.digit) - r.localPosition.y) * t;
  }
  if (!zeroRoll_) return;
  zeroRollTime_ += dt;
  if (zeroRollTime_ >= kZeroEndAfter)
    if (auto* animator = gameObject()->GetComponent<eng::Animator>()) animator->SetTrigger("End");
}

void ResultChipText::OnDisable() {
  isAnimStart = false;
}

/*
 * Rebuilds the amount as one object per character and rolls the digits into place from the right.
 * A new text first clears the old characters, and the layout group places the new ones before it
 * is switched off.
 */
#include "table/room_pot_result_chip.h"

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/tween_values.h"

namespace {

void Layout(const eng::Ref<eng::GameObject>& grid, bool on) {
  if (grid)
    if (auto* layout = grid->GetComponent<eng::LayoutGroup>()) layout->setEnabled(on);
}

}  // namespace

eng::Task RoomPotResultChip::SetText(std::string tempText) {
  eng::Ref<RoomPotResultChip> self(this);
  isAnimStart = false;
  text = tempText;
  Layout(grid, true);
  characters_.clear();
  if (grid)
    for (eng::GameObject* child : grid->children()) engine().Destroy(child);

  co_await eng::NextFrame();
  if (!self || !grid) co_return;
  for (char c : tempText) {
    const int symbol = SymbolOf(c);
    eng::GameObject* o = engine().Instantiate(symbol >= 0 ? numbers : plusNumbers, grid.get());
    if (!o) continue;
    if (symbol >= 0)
      if (auto* picture = o->GetComponent<eng::Image>())
        picture->sprite =
            static_cast<size_t>(symbol) < plusSprites.size() ? plusSprites[symbol] : nullptr;
    characters_.push_back({o, symbol >= 0 ? -1 : DigitOf(c)});
  }

  co_await eng::NextFrame();
  if (!self) co_return;
  // The group must be off before the roll, or it could put the moving digits back in their places.
  Layout(grid, false);
  isAnimStart = true;
  // "1.52K" takes 1 s: five characters at 0.2 s each, symbols included although they do not move.
  for (size_t i = characters_.size(); i-- > 0;) {
    const RollingDigit& c = characters_[i];
    if (c.go && c.digit >= 0)
      eng::tween::AnchorPosY(c.go.get(), DigitStripY(c.digit), static_cast<float>(kStep));
    co_await eng::WaitForSeconds(kStep);
    if (!self) co_return;
  }
  isAnimStart = false;
  co_await eng::NextFrame();
}

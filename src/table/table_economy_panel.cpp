/*
 * Builds the economy panels under the table's canvas, then hands their open calls to the table
 * controller's menu buttons as guarded callbacks. The buttons are matched by position, so the
 * order of the callbacks has to follow the order of the controller's menu.
 */
#include "table/table_economy_panel.h"

#include <functional>
#include <iterator>

#include "app/confirm_box.h"
#include "economy/free_chip.h"
#include "economy/free_chip_panel.h"
#include "economy/safe_box_manager.h"
#include "economy/safe_box_panel.h"
#include "economy/shop_panel.h"
#include "economy/shop_store_manager.h"
#include "table/game_manager.h"

namespace {

template <class Panel>
std::function<void()> Opener(Panel* panel, void (Panel::*open)()) {
  // The callback keeps a Ref and tests it at each click, so an entry without its panel does
  // nothing.
  eng::Ref<Panel> self(panel);
  return [self, open] {
    if (self) (self.get()->*open)();
  };
}

}  // namespace

void BuildTableEconomyPanel(eng::GameObject& canvas) {
  // The roulette result and the chip exchange ask through the scene's modal box.
  BuildConfirmBoxPanel(canvas);
  StoreManager* shop = BuildShopWithoutButton(canvas);
  SafeBoxManager* safeBox = BuildSafeBoxWithoutButton(canvas);
  BuildFreeChipPanel(canvas);
  auto* freeChip = canvas.GetComponentInChildren<FreeChip>(true);

  GameManager* gm = canvas.GetComponentInChildren<GameManager>(true);
  if (!gm) return;
  gm->freeChip = freeChip;
  const std::function<void()> open[] = {Opener(shop, &StoreManager::OnClickStoreOpen),
                                        Opener(safeBox, &SafeBoxManager::OpenSafeBox),
                                        Opener(freeChip, &FreeChip::OpenFreeChips)};
  // The shorter list ends the loop: with two buttons only the shop and the safe box are bound.
  for (size_t i = 0; i < gm->storeMenuButton.size() && i < std::size(open); ++i)
    if (eng::Button* entry = gm->storeMenuButton[i].get()) entry->onClick.AddBinding(open[i]);
}

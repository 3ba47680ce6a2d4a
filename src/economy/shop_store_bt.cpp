/*
 * Polls the shop on every update, so the badge follows each product load and hides without a shop.
 */
#include "economy/shop_store_bt.h"

#include <string>

#include "economy/shop_store_manager.h"

void Store_Bt::Update() {
  const StoreManager* shop = store.get();
  const bool any = shop && shop->maxcoconutBonus > 0;
  if (bonusObject) bonusObject->SetActive(any);
  if (any && bonusText) bonusText->text = "+" + std::to_string(shop->maxcoconutBonus) + "%";
}

/*
 * Fills a reusable shop row with one product and turns its clicks into purchases. ScrollCellIndex
 * copies the product at an index from StoreManager's parallel lists into the row's fields and
 * draws the texts from them. The shop's purchase coroutines read those same fields back. Buying
 * coconut goes straight to the shop, while an exchange first checks the balance and asks the
 * player.
 */
#include "economy/shop_store_info.h"

#include <cmath>

#include "app/common_function.h"
#include "app/confirm_box.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "economy/shop_store_manager.h"
#include "engine/engine.h"

namespace {

// An index past the end gives the default, so a list shorter than the id list yields 0 or empty
// text instead of an invalid read.
template <class T>
T At(const std::vector<T>& list, size_t i, T def = T()) {
  return i < list.size() ? list[i] : def;
}

std::string Short(double amount) {
  return CommonFunction::Instance()->NumberonPoint(amount);
}

void ShowSprite(eng::Image* image, const std::vector<eng::SpritePtr>& sprites, size_t i) {
  if (image && i < sprites.size()) image->sprite = sprites[i];
}

}  // namespace

void StoreInfo::OnEnable() {
  FindOwner();
}

void StoreInfo::FindOwner() {
  // The search by name runs only while the Ref is empty, so repeated calls from scrolling cost
  // little.
  if (!storeManager)
    if (eng::GameObject* o = engine().Find("Store")) storeManager = o->GetComponent<StoreManager>();
}

bool StoreInfo::isCoconutRow() const {
  return gameObject()->name() == kCoconutRow;
}

void StoreInfo::ScrollCellIndex(int idx) {
  FindOwner();  // a row made while its list was being built finds the shop on first use
  const StoreManager* store = storeManager.get();
  if (!store || idx < 0) return;
  if (isCoconutRow())
    ShowCoconut(*store, static_cast<size_t>(idx));
  else
    ShowChip(*store, static_cast<size_t>(idx));
}

void StoreInfo::ShowCoconut(const StoreManager& store, size_t idx) {
  // The id list decides how many products there are; for an index beyond it the row stays as it
  // was.
  if (idx >= store.coconutCpId.size()) return;
  ccnCpNum = At(store.coconutCpNum, idx);
  ccnCpType = At(store.coconutCpType, idx);
  ccnCpId = At(store.coconutCpId, idx);
  ccnProdAmt = At(store.coconutProdAmt, idx);
  ccnCashAmt = At(store.coconutCashAmt, idx);
  ccnVipPoint = At(store.coconutVipPoint, idx);
  ccnBonus = At(store.coconutBonus, idx);
  ccnRealCashAmt = At(store.coconutRealCashAmt, idx);
  ShowSprite(ccnBg.get(), ccnBgSprite, idx);

  // Both cases set the badge's state, because the list reuses rows and the previous product may
  // have left it the other way.
  if (ccnVipPoint > 0) {
    if (ccnVipPointTxt) ccnVipPointTxt->text = "<b>" + Short(ccnVipPoint) + "</b>\n pts";
    if (ccnVipBonusGo) ccnVipBonusGo->SetActive(true);
  } else if (ccnVipBonusGo) {
    ccnVipBonusGo->SetActive(false);
  }
  if (ccnProdPriceTxt) ccnProdPriceTxt->text = "$ " + Short(ccnProdAmt);

  // The two amounts decide this; ccnBonus is only printed. With 100, a real amount of 120 and a
  // bonus of 20, the row shows 100 in size 15 with its line, 120 as the new amount and "+20%".
  // With 100 and 100 it shows just 100 in size 20.
  const bool bonus = ccnRealCashAmt > ccnCashAmt;
  eng::GameObject* badge = bonusTxt ? bonusTxt->gameObject()->parent() : nullptr;
  if (ccnCashTxt) {
    ccnCashTxt->fontSize = bonus ? 15 : 20;
    if (eng::GameObject* line = ccnCashTxt->gameObject()->Find("Image")) line->SetActive(bonus);
    ccnCashTxt->text = Short(ccnCashAmt);
  }
  if (newCcnCashTxt) newCcnCashTxt->gameObject()->SetActive(bonus);
  if (badge) badge->SetActive(bonus);
  if (bonus) {
    if (bonusTxt)
      bonusTxt->text = "+" + std::to_string(static_cast<long long>(std::llround(ccnBonus))) + "%";
    if (newCcnCashTxt) newCcnCashTxt->text = Short(ccnRealCashAmt);
  }
}

void StoreInfo::ShowChip(const StoreManager& store, size_t idx) {
  if (idx >= store.chipCpId.size()) return;
  chipCpNum = At(store.chipCpNum, idx);
  chipCpType = At(store.chipCpType, idx);
  chipCpId = At(store.chipCpId, idx);
  chipProdAmt = At(store.chipProdAmt, idx);
  chipCashAmt = At(store.chipCashAmt, idx);
  ShowSprite(chipBg.get(), chipBgSprite, idx);
  if (chipCashText) chipCashText->text = Short(chipCashAmt);
  if (chipProdPriceText) chipProdPriceText->text = Short(chipProdAmt);
}

void StoreInfo::OnClickBuyCoconut() {
  SoundManager::Instance()->CommonClickFX();
  // The coroutine is started on the shop, not on this row, which the list may reuse meanwhile.
  if (StoreManager* store = storeManager.get())
    store->StartCoroutine(store->PurchaseCoconut(eng::Ref<StoreInfo>(this)));
}

void StoreInfo::OnClickExchange() {
  SoundManager::Instance()->CommonClickFX();
  StoreManager* store = storeManager.get();
  if (!store) return;
  // Compared with the last balance received, which spares a hopeless request; the server still
  // decides in PurchaseChip. A balance equal to the price is enough.
  if (UserData::Instance()->coconut >= chipProdAmt) {
    if (ConfirmBox* box = store->confirmBox.get()) {
      // The box calls back later, so the row is held as a Ref and tested then.
      eng::Ref<StoreInfo> self(this);
      box->ConfirmSet("S02", "29",
                      [self] {
                        if (self) self->OnClickBuyChip();
                      },
                      {Short(chipProdAmt), Short(chipCashAmt)});
    }
  } else {
    store->StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", "42", {}));
  }
}

void StoreInfo::OnClickBuyChip() {
  SoundManager::Instance()->CommonClickFX();
  if (StoreManager* store = storeManager.get())
    store->StartCoroutine(store->PurchaseChip(eng::Ref<StoreInfo>(this)));
}

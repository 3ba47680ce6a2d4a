/*
 * Holds the widgets and the product data of a shop row; both kinds of row share the type, and each
 * uses its own half of the fields. The row templates' builders set the widgets once, while the
 * product data changes whenever the list gives the row another index.
 */
#pragma once
// One row of the shop's product lists. The row object's name says which list it shows:
// "StoreCoconutInfo" (coconut for money) or "StoreChipInfo" (chips for coconut).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class StoreManager;

class StoreInfo : public eng::Component, public eng::ScrollCell {
 public:
  static constexpr const char* kCoconutRow = "StoreCoconutInfo";
  static constexpr const char* kChipRow = "StoreChipInfo";

  // Looked up when empty; without it the row shows no product and its clicks start no purchase.
  eng::Ref<StoreManager> storeManager;

  // Coconut row.
  eng::Ref<eng::Text> ccnCashTxt;
  eng::Ref<eng::Text> newCcnCashTxt;
  eng::Ref<eng::Text> bonusTxt;
  eng::Ref<eng::Text> ccnProdPriceTxt;
  eng::Ref<eng::Text> ccnVipPointTxt;
  int64_t ccnCpNum = 0;
  std::string ccnCpType;
  std::string ccnCpId;
  double ccnProdAmt = 0;
  int32_t ccnVipPoint = 0;
  // The amount with the bonus in it; the row shows a bonus only when this exceeds ccnCashAmt.
  double ccnRealCashAmt = 0;
  double ccnCashAmt = 0;
  double ccnBonus = 0;
  eng::Ref<eng::Image> ccnBg;
  std::vector<eng::SpritePtr> ccnBgSprite;
  eng::Ref<eng::GameObject> ccnVipBonusGo;

  // Chip row.
  eng::Ref<eng::Text> chipCashText;
  eng::Ref<eng::Text> chipProdPriceText;
  int64_t chipCpNum = 0;
  std::string chipCpType;
  std::string chipCpId;
  // The price in coconut, compared with the player's balance before an exchange.
  double chipProdAmt = 0;
  double chipCashAmt = 0;
  eng::Ref<eng::Image> chipBg;
  std::vector<eng::SpritePtr> chipBgSprite;

  void OnEnable() override;
  void ScrollCellIndex(int idx) override;

  void OnClickBuyCoconut();
  void OnClickExchange();
  // Runs from the confirm box that OnClickExchange opens, not from a button of the row.
  void OnClickBuyChip();

 private:
  void FindOwner();
  bool isCoconutRow() const;
  void ShowCoconut(const StoreManager& store, size_t idx);
  void ShowChip(const StoreManager& store, size_t idx);
};

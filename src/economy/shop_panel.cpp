/*
 * Builds the shop's object tree in code and wires it to a StoreManager: the optional opening
 * button with its badge, the panel with its balances and tabs, and the two product lists. It also
 * registers the builders of the two row templates, each of which makes a StoreInfo row and binds
 * its button. Several object names and parent-child links made here are relied on by StoreInfo and
 * StoreManager at run time.
 */
#include "economy/shop_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "economy/shop_store_bt.h"
#include "economy/shop_store_info.h"
#include "economy/shop_store_manager.h"
#include "engine/recycling_list.h"

using panel::Child;
using panel::Label;

namespace {

// The last part equals StoreInfo::kCoconutRow, the object name by which a row knows that it sells
// coconut.
constexpr const char* kCoconutRowTemplate = "Prefabs/Lobby/StoreCoconutInfo";
constexpr const char* kChipRowTemplate = "Prefabs/Lobby/StoreChipInfo";
// The pictures' names end in 0 to 5.
constexpr int kRowBackgrounds = 6;
// Text ids in tab order. The first two also caption the balances, so a change of order must be
// followed there.
constexpr const char* kTabCaptions[3] = {"197", "198", "199"};

std::vector<eng::SpritePtr> Backgrounds(const std::string& base) {
  std::vector<eng::SpritePtr> sprites;
  for (int i = 0; i < kRowBackgrounds; ++i)
    sprites.push_back(eng::MakeSprite(base + std::to_string(i), 880, 120));
  return sprites;
}

void BuildCoconutRow(eng::GameObject& root) {
  root.rect().sizeDelta = {880, 120};
  auto* row = root.AddComponent<StoreInfo>();
  eng::Ref<StoreInfo> self(row);
  row->ccnBg = panel::Picture(root, "ccnBg");
  row->ccnBgSprite = Backgrounds("Image/Store/ccn_bg_");
  row->ccnCashTxt = Label(root, "ccnCashTxt");
  // ShowCoconut looks this child up by the name "Image" and shows it only while the product has a
  // bonus.
  Child(*row->ccnCashTxt->gameObject(), "Image", false)->AddComponent<eng::Image>();
  row->newCcnCashTxt = Label(root, "newCcnCashTxt");
  // The row keeps no reference to this badge: ShowCoconut reaches it as the parent of bonusTxt,
  // which must therefore stay its direct child.
  eng::GameObject* badge = Child(root, "bonusGo", false);
  row->bonusTxt = Label(*badge, "bonusTxt");
  row->ccnProdPriceTxt = Label(root, "ccnProdPriceTxt");
  eng::GameObject* vip = Child(root, "ccnVipBonusGo", false);
  row->ccnVipBonusGo = vip;
  row->ccnVipPointTxt = Label(*vip, "ccnVipPointTxt");
  panel::Button(root, "buyCoconutBt", [self] {
    if (self) self->OnClickBuyCoconut();
  });
}

void BuildChipRow(eng::GameObject& root) {
  root.rect().sizeDelta = {880, 120};
  auto* row = root.AddComponent<StoreInfo>();
  eng::Ref<StoreInfo> self(row);
  row->chipBg = panel::Picture(root, "chipBg");
  row->chipBgSprite = Backgrounds("Image/Store/chip_bg_");
  row->chipCashText = Label(root, "chipCashText");
  row->chipProdPriceText = Label(root, "chipProdPriceText");
  panel::Button(root, "exchangeBt", [self] {
    if (self) self->OnClickExchange();
  });
}

eng::RecyclingList* ProductList(eng::GameObject& tab, const std::string& name,
                                const char* rowTemplate) {
  eng::GameObject* view = Child(tab, name);
  view->rect().sizeDelta = {900, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(rowTemplate);
  return list;
}

StoreManager* BuildShop(eng::GameObject& canvas, bool withButton) {
  eng::Prefabs& prefabs = canvas.engine().prefabs();
  // The templates belong to the engine, not to one shop, so a second shop built on the same engine
  // reuses them.
  if (!prefabs.Has(kCoconutRowTemplate)) prefabs.Register(kCoconutRowTemplate, BuildCoconutRow);
  if (!prefabs.Has(kChipRowTemplate)) prefabs.Register(kChipRowTemplate, BuildChipRow);

  // StoreInfo::FindOwner searches for exactly this name.
  eng::GameObject* root = Child(canvas, "Store");
  auto* shop = root->AddComponent<StoreManager>();
  eng::Ref<StoreManager> self(shop);

  if (withButton) {
    eng::GameObject* opener = panel::Button(*root, "storeBt", [self] {
                                if (self) self->OnClickStoreOpen();
                              })->gameObject();
    auto* badge = opener->AddComponent<Store_Bt>();
    badge->store = self;
    badge->bonusObject = Child(*opener, "bonusObject", false);
    badge->bonusText = Label(*badge->bonusObject, "bonusText");
  }

  // Stays inactive until a product load started by a click on the shop button succeeds.
  eng::GameObject* panelGo = Child(*root, "StoreGo", false);
  shop->StoreGo = panelGo;
  shop->storeTitle = Label(*panelGo, "storeTitle");
  shop->storeCashAmt = Label(*panelGo, "storeCashAmt");
  shop->storeCoconut = Label(*panelGo, "storeCoconut");
  // What the two balances are.
  panel::Caption(*panelGo, "storeCashCaption", "S02", kTabCaptions[1]);
  panel::Caption(*panelGo, "storeCoconutCaption", "S02", kTabCaptions[0]);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* tabBt = panel::Button(*panelGo, "tapBt" + std::to_string(i), [self, i] {
                               if (self) self->OnClickTap(i);
                             })->gameObject();
    // The highlight is kept, not the button: OnClickTap switches it on and off, and
    // OnClickStoreOpen goes to its parent to show or hide the button.
    shop->tapBts.emplace_back(panel::Picture(*tabBt, "tapOn"));
    // The tabs' names: coconuts, chips, the web shop.
    panel::Caption(*tabBt, "tapText", "S02", kTabCaptions[i]);
    // The third tab gets a body too, but OnClickTap leaves it inactive and opens the web shop
    // instead.
    shop->taps.emplace_back(Child(*panelGo, "tap" + std::to_string(i), false));
  }
  // Needs the loop above to have filled taps; tab 0 holds coconuts and tab 1 chips, as OnClickTap
  // counts them.
  shop->ccnGoRect = ProductList(*shop->taps[0], "ccnGoRect", kCoconutRowTemplate);
  shop->chipGoRect = ProductList(*shop->taps[1], "chipGoRect", kChipRowTemplate);
  panel::Button(*panelGo, "storeCloseBt", [self] {
    // Closing only hides the panel; the products and rows stay until the next load.
    if (self && self->StoreGo) self->StoreGo->SetActive(false);
  });
  return shop;
}

}  // namespace

void BuildShopPanel(eng::GameObject& canvas) {
  BuildShop(canvas, true);
}

StoreManager* BuildShopWithoutButton(eng::GameObject& canvas) {
  return BuildShop(canvas, false);
}

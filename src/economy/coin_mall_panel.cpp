/*
 * Builds the coin mall's object tree, registers the two templates it needs, and fills in the
 * references that CoinMall works with. The opening button, the main panel and the history hang
 * under the root; the pop-up, the reward and the chips' target hang under the main panel. The
 * panels start hidden: CoinMall shows them as answers arrive, and the close buttons here hide them
 * again. Clicks reach the component through a captured reference that is checked first.
 */
#include "economy/coin_mall_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "economy/coin_mall.h"
#include "economy/coin_mall_chip_mover.h"
#include "economy/coin_mall_his_info.h"
#include "engine/outline.h"

using panel::Child;
using panel::Label;

namespace {

// Both names serve twice, for registering the template and for creating objects from it.
constexpr const char* kHistoryRow = "Prefabs/Lobby/RPHisInfo";
constexpr const char* kFlyingChip = "Prefabs/Lobby/CoinMallChip";
// The RP amounts of the exchange buttons.
constexpr int kExchangeAmounts[] = {50, 100, 500, 1000};

void BuildHistoryRow(eng::GameObject& root) {
  root.rect().sizeDelta = {900, 80};
  auto* row = root.AddComponent<RPHisInfo>();
  row->dateText = panel::PlainLabel(root, "dateText");
  row->coinRpText = Label(root, "coinRpText");
  row->itemText = Label(root, "itemText");
  row->statusText = Label(root, "statusText");
  // A light edge keeps every status colour readable on the dark list, black among them.
  row->statusText->gameObject()->AddComponent<eng::Outline>()->effectColor = {1, 1, 1, 0.9f};
}

void BuildFlyingChip(eng::GameObject& root) {
  root.rect().sizeDelta = {48, 48};
  root.AddComponent<eng::Image>()->sprite = eng::MakeSprite("Image/Lobby/coin_mall_chip", 48, 48);
  // The target is still empty here; CoinToCashCor sets it on each chip, and until then the chip
  // does not move.
  root.AddComponent<CoinMallChipMover>();
}

}  // namespace

void BuildCoinMallPanel(eng::GameObject& canvas) {
  eng::Prefabs& prefabs = canvas.engine().prefabs();
  // The check lets the panel be built again, for another canvas, without registering the templates
  // twice.
  if (!prefabs.Has(kHistoryRow)) prefabs.Register(kHistoryRow, BuildHistoryRow);
  if (!prefabs.Has(kFlyingChip)) prefabs.Register(kFlyingChip, BuildFlyingChip);

  // RPHisInfo finds the mall by this object name, so renaming it would leave the history rows
  // empty.
  eng::GameObject* root = Child(canvas, "CoinMall");
  auto* mall = root->AddComponent<CoinMall>();
  eng::Ref<CoinMall> self(mall);
  // Wraps a method without parameters as a click handler that does nothing once the mall is gone.
  auto bind = [self](void (CoinMall::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };
  mall->coinMallChip = kFlyingChip;
  panel::Button(*root, "coinMallBt", bind(&CoinMall::OnClickCoinMall));

  eng::GameObject* main = Child(*root, "coinMallMain", false);
  mall->coinMallMain = main;
  mall->rpText = Label(*main, "rpText");
  mall->chipCoinText = Label(*main, "chipCoinText");
  // What the two balances are, and what the exchange buttons do.
  panel::Caption(*main, "chipCoinCaption", "S02", "198");
  panel::Caption(*main, "rpCaption", "S02", "202");
  panel::Caption(*main, "exchangeTitle", "S02", "101");
  eng::GameObject* item = Child(*main, "vcItem", false);
  mall->vcItem = item;
  mall->vcIcon = panel::Picture(*item, "vcIcon");
  // The picture stays hidden until LoadVcIcon has a sprite for it, so no blank image shows during
  // the first download.
  mall->vcIcon->gameObject()->SetActive(false);
  mall->loadingIcon = Child(*item, "loadingIcon", false);
  mall->vcItemAmt = Label(*item, "vcItemAmt");
  mall->vcItemAppAmt = Label(*item, "vcItemAppAmt");
  // Gives the buttons coinToCashBt50 to coinToCashBt1000. Each captures its amount by value, and a
  // click opens the confirmation, not the exchange: 100 offers 10000 chips.
  for (const int amount : kExchangeAmounts)
    panel::LabelledButton(
        *main, "coinToCashBt" + std::to_string(amount), "coinToCashText",
        [self, amount] {
          if (self) self->OnClickCoinToCash(amount);
        },
        std::to_string(amount));
  // The voucher and history buttons carry captions from the language table.
  panel::Caption(*panel::Button(*main, "rpVoucherBt", bind(&CoinMall::OnClickRpWV))->gameObject(),
                 "rpVoucherText", "S02", "195");
  panel::Caption(*panel::Button(*main, "historyBt", bind(&CoinMall::OnClickHistory))->gameObject(),
                 "historyText", "S02", "05");
  panel::Button(*main, "coinMallCloseBt", [self] {
    if (self && self->coinMallMain) self->coinMallMain->SetActive(false);
  });
  // An empty object that marks where the chips fly to. Moving it changes their path without
  // touching the mover.
  eng::GameObject* target = Child(*main, "coinMallChipMovertarger");
  target->rect().localPosition = {-400, 300, 0};
  mall->coinMallChipMovertarger = target;

  eng::GameObject* popUp = Child(*main, "notiBG", false);
  mall->notiBG = popUp;
  mall->transactionTitle = Label(*popUp, "transactionTitle");
  mall->transactionInfoText = Label(*popUp, "transactionInfoText");
  mall->userNickText = panel::PlainLabel(*popUp, "userNickText");
  mall->itemValueText = Label(*popUp, "itemValueText");
  // No handler is given here, because ActiveInfoPopUp installs one with the chosen amount each
  // time the pop-up opens.
  mall->redeemBt = panel::Button(*popUp, "redeemBt");
  mall->confirmBT = Label(*mall->redeemBt->gameObject(), "confirmBT");
  panel::Button(*popUp, "notiCloseBt", [self] {
    if (self && self->notiBG) self->notiBG->SetActive(false);
  });

  // The reward is a sibling of the pop-up, not its child, so it can show after the pop-up has been
  // hidden.
  eng::GameObject* reward = Child(*main, "reciveEff", false);
  mall->reciveEff = reward;
  mall->rewardTitle = Label(*reward, "rewardTitle");
  mall->rewardChip = Label(*reward, "rewardChip");

  // The history hangs under the root, so closing the main panel does not hide it.
  eng::GameObject* history = Child(*root, "coinMallHis", false);
  mall->coinMallHis = history;
  mall->hisTitle = Label(*history, "hisTitle");
  mall->hisDate = Label(*history, "hisDate");
  mall->hisCoin = Label(*history, "hisCoin");
  eng::GameObject* view = Child(*history, "scrollRectToMsg");
  view->rect().sizeDelta = {900, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  // The list makes its rows from the template registered above, whose RPHisInfo receives the row's
  // index.
  list->SetRowTemplate(kHistoryRow);
  mall->scrollRectToMsg = list;
  panel::Button(*history, "hisCloseBt", [self] {
    if (self && self->coinMallHis) self->coinMallHis->SetActive(false);
  });
}

/*
 * Builds the gift box of a scene and registers the row template for its list. The widgets are
 * handed to the GiftBox component through its fields, and clicks are passed to its methods. A row
 * is wired the same way to GiftInfo, which later finds the box by the object name "GiftBox", so
 * that name must match on both sides.
 */
#include "social/gift_box_panel.h"

#include <string>

#include "app/localization.h"
#include "app/panel_parts.h"
#include "social/gift_box.h"
#include "social/gift_info.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kGiftRow = "Prefabs/Lobby/GiftInfo";

void BuildGiftRow(eng::GameObject& root) {
  root.rect().sizeDelta = {900, 120};
  auto* row = root.AddComponent<GiftInfo>();
  eng::Ref<GiftInfo> self(row);
  row->contantsText = panel::PlainLabel(root, "contantsText");
  const char* pictures[] = {"Image/Lobby/gift_chip", "Image/Lobby/gift_choco",
                            "Image/Lobby/gift_coconut"};
  // The index has two meanings: itemGo, itemImg and itemTxt are positions in the row, while
  // itemImgSprite goes by currency. GiftInfo::ItemView may thus put sprite 2 into slot 0, and the
  // order of the pictures must follow its numbering.
  for (size_t i = 0; i < row->itemGo.size(); ++i) {
    eng::GameObject* slot = Child(root, "itemGo" + std::to_string(i), false);
    row->itemGo[i] = slot;
    row->itemImg[i] = panel::Picture(*slot, "itemImg");
    row->itemTxt[i] = Label(*slot, "itemTxt");
    row->itemImgSprite[i] = eng::MakeSprite(pictures[i], 64, 64);
  }
  panel::Button(root, "getGiftBt", [self] {
    if (self) self->OnClickGetGift();
  });
}

}  // namespace

void RegisterGiftBoxTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kGiftRow, BuildGiftRow);
}

void BuildGiftBoxPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "GiftBox");
  auto* box = root->AddComponent<GiftBox>();
  eng::Ref<GiftBox> self(box);

  eng::GameObject* opener = panel::Button(*root, "giftBoxBt", [self] {
                              if (self) self->OnClickOpenGiftBox();
                            })->gameObject();
  // Hangs on the opening button, not on the panel, so it can be seen while the box is closed.
  box->NoticeGiftIconGo = Child(*opener, "NoticeGiftIconGo", false);

  eng::GameObject* panelGo = Child(*root, "GiftBoxGo", false);
  box->GiftBoxGo = panelGo;
  eng::GameObject* view = Child(*panelGo, "GiftBoxRect");
  view->rect().sizeDelta = {900, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kGiftRow);
  box->GiftBoxRect = list;
  box->ReciveAllGo = panel::LabelledButton(*panelGo, "ReciveAllGo", "reciveAllText", [self] {
                       if (self) self->OnClickGetAllGift();
                     })->gameObject();
  // The label's object also gets a Localization with the same ids that GiftBox::ShowGiftsLeft uses
  // when it sets this text.
  box->ReciveAllGo->GetComponentInChildren<eng::Text>(true)
      ->gameObject()
      ->AddComponent<Localization>("S02", "146");
  box->EmptyContentTxt = Label(*panelGo, "EmptyContentTxt");
  box->EmptyContentTxt->gameObject()->AddComponent<Localization>("S02", "27");
  box->EmptyContentTxt->gameObject()->SetActive(false);
  panel::Button(*panelGo, "giftBoxCloseBt", [self] {
    if (self && self->GiftBoxGo) self->GiftBoxGo->SetActive(false);
  });
}

/*
 * Builds the VIP centre's objects and wires them to the VipCenter component. The card template is
 * registered under the same key that the component gets as its prefab name, so cards are made
 * later, when a level list arrives, and placed under the paging view's content. The click handlers
 * hold engine references and test them before use, because a button press can come after the
 * target is gone.
 */
#include "economy/vip_center_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "economy/vip_center.h"
#include "economy/vip_center_info.h"
#include "engine/layout_group.h"
#include "engine/page_view.h"

using panel::Button;
using panel::Child;
using panel::Label;

namespace {

constexpr const char* kCardTemplate = "Prefabs/Lobby/VipCenterInfo";
constexpr float kPageWidth = 900;
constexpr float kPageHeight = 560;

// Fills in a card's widgets and pictures; level data comes later through ViewVipInfo.
void BuildCard(eng::GameObject& root) {
  root.rect().sizeDelta = {kPageWidth, kPageHeight};
  auto* card = root.AddComponent<VipCenterInfo>();
  card->vipGradeImg = panel::Picture(root, "vipGradeImg");
  card->vipNameImg = panel::Picture(root, "vipNameImg");
  // Without art for the name pictures, the level's name is written on its plate.
  panel::PlainLabel(*card->vipNameImg->gameObject(), "vipNameWords")->raycastTarget = false;
  // One index serves both arrays, which have the same length of 7. Name widths grow by 20 per
  // step, from 220 at index 0 to 340 at index 6.
  for (size_t i = 0; i < card->vipGradeImgSprite.size(); ++i) {
    const std::string n = std::to_string(i);
    card->vipGradeImgSprite[i] = eng::MakeSprite("Image/Lobby/Vip/vip_grade_0" + n, 180, 180);
    // Each name picture has its own width; the card shows it at that size.
    card->vipNameSprite[i] =
        eng::MakeSprite("Image/Lobby/Vip/vip_name_0" + n, 220 + static_cast<int>(i) * 20, 64);
  }
  card->labelText = Label(root, "labelText");
  card->chipText = Label(root, "chipText");
  card->bonusText = Label(root, "bonusText");
  card->vipExpBar = panel::Picture(root, "vipExpBar");
  card->gaugeText = Label(root, "gaugeText");
  // Starts hidden; ViewVipInfo shows it only on the card of the player's own level.
  eng::GameObject* coconut = Child(root, "coconutIcon", false);
  coconut->AddComponent<eng::Image>()->sprite =
      eng::MakeSprite("Image/Lobby/Vip/coconut_icon", 48, 48);
  card->coconutIcon = coconut;
}

}  // namespace

void BuildVipCenterPanel(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  // Guards against registering the template again when the panel is built more than once.
  if (!e.prefabs().Has(kCardTemplate)) e.prefabs().Register(kCardTemplate, BuildCard);

  eng::GameObject* root = Child(canvas, "VIPCenter");
  auto* vip = root->AddComponent<VipCenter>();
  vip->vipContentPrefab = kCardTemplate;
  eng::Ref<VipCenter> self(vip);
  // The button sits on the root, not in the panel, so it stays visible while the panel is hidden.
  Button(*root, "vipCenterBt", [self] {
    if (self) self->OnClickVipCenter();
  });

  eng::GameObject* panelObj = Child(*root, "vipCenterGo", false);
  vip->vipCenterGo = panelObj;
  eng::GameObject* view = Child(*panelObj, "vipCenterRect");
  // The view has the size of a card, so one level fills one page.
  view->rect().sizeDelta = {kPageWidth, kPageHeight};
  auto* pages = view->AddComponent<eng::PageView>();
  eng::GameObject* content = Child(*view, "Content");
  content->AddComponent<eng::HorizontalLayoutGroup>();
  pages->content = content;
  pages->prevButton = Button(*panelObj, "vipPrevBt");
  pages->nextButton = Button(*panelObj, "vipNextBt");
  vip->vipCenterRect = pages;
  // New cards are instantiated under this object, the same one the paging view scrolls.
  vip->vipContentTf = content;

  eng::Ref<eng::GameObject> panelRef(panelObj);
  Button(*panelObj, "vipCloseBt", [panelRef] {
    // Closing only hides the panel; its cards remain and are reused at the next opening.
    if (panelRef) panelRef->SetActive(false);
  });
}

/*
 * Builds the lobby's banner window under the canvas, wires it to its NotiWebview, and registers
 * the template that each banner is made from. NotiWebview fills the content object with banners
 * and drives the arrows, so its references are set here. The click handlers hold Refs and test
 * them, so a click after their target is gone does nothing.
 */
#include "info/banner_panel.h"

#include "app/panel_parts.h"
#include "engine/layout_group.h"
#include "info/banner_noti_webview.h"
#include "info/banner_noti_wv_node.h"

using panel::Button;
using panel::Child;

namespace {

constexpr eng::Vec2 kBannerSize{1000, 560};

// A banner: its picture stays see-through until the download arrives; the placeholder
// (first child) shows meanwhile.
void BuildBannerNode(eng::GameObject& root) {
  root.rect().sizeDelta = kBannerSize;
  auto* node = root.AddComponent<NotiWvNode>();
  node->wvNodeImg = root.AddComponent<eng::Image>();
  node->wvNodeImg->color = eng::Color{1, 1, 1, 0};
  // Has to stay the first child, because GetWvImg hides GetChild(0) once the picture is in.
  panel::Picture(root, "notiWvPlaceholder")->gameObject()->rect().sizeDelta = kBannerSize;
  eng::Ref<NotiWvNode> self(node);
  // The link is read at the click, as it is set only after the banner is made.
  root.AddComponent<eng::Button>()->onClick.AddBinding([self] {
    if (self) self->OnClickOpenNotiURL();
  });
}

}  // namespace

void BuildBannerNoticePanel(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  if (!e.prefabs().Has(NotiWebview::kBannerTemplate))
    e.prefabs().Register(NotiWebview::kBannerTemplate, BuildBannerNode);

  eng::GameObject* root = Child(canvas, "NotiWebview");
  auto* wv = root->AddComponent<NotiWebview>();
  eng::Ref<NotiWebview> self(wv);
  Button(*root, "noticeBt", [self] {
    if (self) self->OnClickWv();
  });

  eng::GameObject* window = Child(*root, "notiWVBg", false);
  wv->notiWVBg = window;
  eng::GameObject* view = Child(*window, "notiWvScroll");
  view->rect().sizeDelta = kBannerSize;
  auto* pages = view->AddComponent<eng::PageView>();
  eng::GameObject* content = Child(*view, "notiWvContent");
  content->AddComponent<eng::HorizontalLayoutGroup>();
  pages->content = content;
  wv->notiWvContent = content;
  wv->scrollSnapRect = pages;

  // The arrows turn the pages; the arrow task shows them as the page asks.
  wv->prevArrow = Button(*window, "notiWvPrevArrow");
  wv->nextArrow = Button(*window, "notiWvNextArrow");
  // PageCountCor touches the arrows only when there is more than one page, so with a single banner
  // they stay hidden.
  wv->prevArrow->gameObject()->SetActive(false);
  wv->nextArrow->gameObject()->SetActive(false);
  pages->prevButton = wv->prevArrow;
  pages->nextButton = wv->nextArrow;

  eng::Ref<eng::GameObject> windowRef(window);
  Button(*window, "notiWvCloseBt", [windowRef] {
    // Closing also ends PageCountCor, whose loop runs while the window is active; OnClickWv starts
    // it again when there are several pages.
    if (windowRef) windowRef->SetActive(false);
  });
}

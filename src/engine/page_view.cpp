#include "engine/page_view.h"

#include <algorithm>

namespace eng {

int PageView::pageCount() const {
  if (!content) return 0;
  int n = 0;
  for (auto* ch : content->children())
    if (ch->activeSelf() && !ch->destroyRequested()) ++n;
  return n;
}

void PageView::GoToScreen(int page) {
  const int n = pageCount();
  page_ = n == 0 ? 0 : std::clamp(page, 0, n - 1);
  show();
}

void PageView::show() {
  if (content && gameObject()) {
    // Pages side by side, one view wide each; the content slides to the current one.
    const float width = gameObject()->rect().sizeDelta.x;
    float x = 0;
    for (auto* ch : content->children())
      if (ch->activeSelf() && !ch->destroyRequested()) {
        ch->rect().localPosition.x = x;
        x += width;
      }
    content->rect().localPosition.x = -static_cast<float>(page_) * width;
  }
  if (!pageIcons) return;
  int i = 0;
  for (auto* icon : pageIcons->children())
    if (auto* t = icon->GetComponent<Toggle>()) t->SetIsOnWithoutNotify(i++ == page_);
}

void PageView::OnEnable() {
  if (wired_) GoToScreen(startingPage);
}

void PageView::Start() {
  // The screen sets the buttons after the component is made; they are wired here, once, as
  // bindings, so that a panel clearing its run-time listeners keeps the paging.
  Ref<PageView> self(this);
  if (prevButton)
    prevButton->onClick.AddBinding([self] {
      if (self) self->PreviousScreen();
    });
  if (nextButton)
    nextButton->onClick.AddBinding([self] {
      if (self) self->NextScreen();
    });
  wired_ = true;
  GoToScreen(startingPage);
}

void PageView::LateUpdate() {
  // Pages come and go (banners made after a load): keep the current one in range.
  const int n = pageCount();
  if (n > 0 && page_ >= n) GoToScreen(n - 1);
}

}  // namespace eng

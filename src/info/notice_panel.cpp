#include "info/notice_panel.h"

#include "app/panel_parts.h"
#include "info/notice_view.h"

using panel::Child;

namespace {

void BuildNoticeText(eng::GameObject& root) {
  auto* text = root.AddComponent<eng::Text>();
  text->fontSize = 24;
  text->richText = false;  // server notices are shown as sent, and scroll at their own width
  // The text's left edge is its position, so that its width tells when it has passed.
  root.rect().pivot = {0, 0.5f};
}

}  // namespace

void BuildNoticeTickerPanel(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  if (!e.prefabs().Has(NoticeView::kTextTemplate))
    e.prefabs().Register(NoticeView::kTextTemplate, BuildNoticeText);

  eng::GameObject* root = Child(canvas, "NoticeView");
  auto* ticker = root->AddComponent<NoticeView>();
  eng::GameObject* bar = Child(*root, "noticeView");
  bar->rect().sizeDelta = {360, 40};
  ticker->noticeView = bar;
  ticker->noticeParent = Child(*bar, "noticeParent");
  ticker->moveSpeed = 4;
}

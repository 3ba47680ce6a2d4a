#pragma once
// A paging scroll view: the active children of its content are pages, one page wide each
// (the view's own width), shown one at a time. The previous and next buttons turn the
// page; the page icons (children of `pageIcons` carrying a toggle, one per page) show
// which page is current. The view opens on `startingPage` each time it is switched on.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/widgets.h"

namespace eng {

class PageView : public Component {
 public:
  Ref<GameObject> content;
  int startingPage = 0;
  Ref<Button> prevButton;
  Ref<Button> nextButton;
  Ref<GameObject> pageIcons;

  int pageCount() const;
  int currentPage() const { return page_; }
  void GoToScreen(int page);
  void NextScreen() { GoToScreen(page_ + 1); }
  void PreviousScreen() { GoToScreen(page_ - 1); }

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void show();
  int page_ = 0;
  bool wired_ = false;
};

}  // namespace eng

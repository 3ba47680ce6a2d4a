#pragma once
// A recycling list view: a scroll view sized by a total count that keeps row objects only
// for the rows in view, reusing them as the list scrolls. A row object shows row i when the
// list calls ScrollCellIndex(i) on its ScrollCell components (after the object is active).
//
// A vertical list lays rows top to bottom, a horizontal one (horizontal on, vertical off)
// left to right. Rows are made by `rowFactory` under the content. The list lays itself out
// again at the end of every frame in which its count or scroll position changed; while it
// is switched off nothing happens, and switching it on shows its rows afresh.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scroll_rect.h"

namespace eng {

// A component of a row object that shows the row of an index.
class ScrollCell {
 public:
  virtual ~ScrollCell() = default;
  virtual void ScrollCellIndex(int idx) = 0;
};

class RecyclingList : public ScrollRect {
 public:
  int totalCount = 0;
  // Makes one row object under `content` (the list re-parents it there if need be).
  std::function<GameObject*(GameObject& content)> rowFactory;
  // Size of a row; 0 on an axis takes the first row object's own size.
  Vec2 cellSize{0, 0};
  float spacing = 0;

  // Rows made from the screen template at this path (see Prefabs).
  void SetRowTemplate(std::string prefabPath);
  // Scrolls so that `startIndex` is the first row and shows every visible row afresh.
  void RefillCells(int startIndex = 0);
  // Shows the visible rows afresh with the current count, keeping the scroll position.
  void RefreshCells();
  // Scrolls so that row `index` is the first in view (as far as the list can scroll).
  void ScrollToCell(int index);
  // Rows in view with their objects, first to last.
  std::vector<std::pair<int, GameObject*>> visibleRows() const;
  // Row objects made so far (in view or waiting for reuse).
  size_t rowObjectCount() const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Row {
    Ref<GameObject> obj;
    int index = -1;
  };
  bool isVertical() const { return vertical || !horizontal; }
  float axis(Vec2 v) const { return isVertical() ? v.y : v.x; }
  GameObject* makeRow();
  float rowLength();
  void sync(bool showAll);
  void syncPass(bool showAll);
  void place(GameObject& row, int index) const;

  std::vector<Row> rows_;
  float rowLength_ = 0;
  int shownCount_ = -1;
  Vec2 shownOffset_{-1, -1};
  bool syncing_ = false;
  bool resync_ = false;
  bool resyncAll_ = false;
};

// Gives the list of its object a total count and fills it on the first frame.
class RecyclingListStarter : public Component {
 public:
  int totalCount = 0;

 protected:
  void Start() override;
};

}  // namespace eng

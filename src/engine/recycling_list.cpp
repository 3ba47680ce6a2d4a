/*
 * Shows a long list with few row objects by giving each index in view an object and parking the
 * others. Refills, scrolling and the frame-end check all go through sync(), which handles re-entry
 * and runs syncPass(). That pass sizes the content, clamps the scroll offset, finds the first and
 * last visible index and hands out objects. In rows_, an index of -1 marks an object as free for
 * reuse.
 */
#include "engine/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

void RecyclingList::SetRowTemplate(std::string prefabPath) {
  rowFactory = [path = std::move(prefabPath)](GameObject& content) {
    return content.engine().Instantiate(path, &content);
  };
}

GameObject* RecyclingList::makeRow() {
  if (!rowFactory || !content) return nullptr;
  GameObject* row = rowFactory(*content);
  if (!row) return nullptr;
  if (row->parent() != content.get()) row->SetParent(content.get());
  rows_.push_back({row, -1});
  return row;
}

// A fixed cell size wins; otherwise one row is measured, made for the purpose if none exists, and
// its length stands for all rows. A measured length of 0 is not kept as an answer, so the next
// call measures again.
float RecyclingList::rowLength() {
  const float fixed = axis(cellSize);
  if (fixed > 0) return fixed;
  if (rowLength_ > 0) return rowLength_;
  GameObject* sample = nullptr;
  for (auto& r : rows_)
    if (r.obj) sample = r.obj.get();
  if (!sample) sample = makeRow();
  if (sample) rowLength_ = axis(sample->rect().sizeDelta);
  return rowLength_;
}

void RecyclingList::place(GameObject& row, int index) const {
  RectTransform& r = row.rect();
  // Only reads rowLength_, so syncPass must have called rowLength() before rows are placed.
  const float step = std::max(0.0f, axis(cellSize) > 0 ? axis(cellSize) : rowLength_) + spacing;
  const float start = static_cast<float>(index) * step;
  // Rows hang from the content's top edge (vertical) or its left edge (horizontal).
  if (isVertical())
    r.anchorMin.y = r.anchorMax.y = 1;
  else
    r.anchorMin.x = r.anchorMax.x = 0;
  // The pivot's share of the row is added because the position is that of the pivot: rows of 40
  // with spacing 10 and pivot 0.5 put row 2 at y = -(100 + 20) = -120.
  if (isVertical())
    r.localPosition.y = -(start + axis(r.sizeDelta) * (1 - r.pivot.y));
  else
    r.localPosition.x = start + axis(r.sizeDelta) * r.pivot.x;
}

void RecyclingList::sync(bool showAll) {
  if (!content || !isActiveAndEnabled()) return;
  if (syncing_) {
    // A row asked for a refresh while being shown: done once this pass ends.
    resyncAll_ = resyncAll_ || showAll;
    resync_ = true;
    return;
  }
  syncing_ = true;
  syncPass(showAll);
  // At most four repeats, so rows that ask for a refresh whenever they are shown cannot loop for
  // ever; a request still pending after that is dropped.
  for (int guard = 0; resync_ && guard < 4; ++guard) {
    const bool all = resyncAll_;
    // Cleared before the pass, so that a request made during it is noticed.
    resync_ = resyncAll_ = false;
    syncPass(all);
  }
  resync_ = resyncAll_ = false;
  syncing_ = false;
}

void RecyclingList::syncPass(bool showAll) {
  if (!content || !isActiveAndEnabled()) return;
  std::erase_if(rows_, [](const Row& r) { return !r.obj; });
  const int total = std::max(0, totalCount);
  const float len = total > 0 ? rowLength() : rowLength_;
  const float step = len + spacing;
  // The content spans every row from the view's top (left) edge; the scroll position stays
  // within it.
  RectTransform& c = content->rect();
  if (isVertical()) {
    c.anchorMin.y = c.anchorMax.y = c.pivot.y = 1;
  } else {
    c.anchorMin.x = c.anchorMax.x = c.pivot.x = 0;
  }
  Vec2& size = c.sizeDelta;
  // There is no gap after the last row: 10 rows of 40 with spacing 10 give 490.
  const float contentLen = total > 0 && len > 0 ? static_cast<float>(total) * step - spacing : 0;
  (isVertical() ? size.y : size.x) = contentLen;
  const float view = axis(gameObject()->rect().sizeDelta);
  const float range = std::max(0.0f, contentLen - view);
  float off = std::clamp(axis(offset()), 0.0f, range);
  setOffset(isVertical() ? Vec2{offset().x, off} : Vec2{off, offset().y});
  // With this empty range, a list without rows parks all its objects and skips the fill loop.
  int first = 0, last = -1;
  if (total > 0 && step > 0) {
    first = std::clamp(static_cast<int>(std::floor(off / step)), 0, total - 1);
    // The small amount taken off leaves out a row that starts exactly at the far edge: with step
    // 50, view 200 and offset 0, the last index is 3, not 4.
    last = std::clamp(static_cast<int>(std::floor((off + std::max(view, 1.0f) - 0.001f) / step)),
                      first, total - 1);
  }
  // Rows that left the view wait, switched off, for reuse.
  for (auto& r : rows_)
    if (r.index >= 0 && (r.index < first || r.index > last)) r.index = -1;
  for (auto& r : rows_)
    if (r.index < 0 && r.obj && r.obj->activeSelf()) r.obj->SetActive(false);
  for (int i = first; i <= last; ++i) {
    auto it = std::find_if(rows_.begin(), rows_.end(), [i](const Row& r) { return r.index == i; });
    bool fresh = false;
    if (it == rows_.end()) {
      it = std::find_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.index < 0; });
      if (it == rows_.end()) {
        if (!makeRow()) break;
        // makeRow() appends to rows_, which may move the storage and leave the old iterator
        // invalid.
        it = rows_.end() - 1;
      }
      it->index = i;
      fresh = true;
    }
    Ref<GameObject> row = it->obj;
    if (!row) continue;
    row->SetActive(true);
    row->SetSiblingIndex(i - first);
    place(*row, i);
    // A row that stays in view keeps what it shows, unless a full refresh was asked for.
    if (fresh || showAll) {
      std::vector<ScrollCell*> cells;
      for (auto& c : row->components())
        if (auto* cell = dynamic_cast<ScrollCell*>(c.get())) cells.push_back(cell);
      for (auto* cell : cells) cell->ScrollCellIndex(i);
      // A row may have switched the list off or taken its content away.
      if (!content || !isActiveAndEnabled()) return;
    }
  }
  shownCount_ = total;
  shownOffset_ = offset();
}

void RecyclingList::RefillCells(int startIndex) {
  // Rows must be measured before the offset can be worked out. An index too near the end is cut
  // back by the clamp in syncPass.
  const float step = rowLength() + spacing;
  const float off = static_cast<float>(std::max(0, startIndex)) * step;
  setOffset(isVertical() ? Vec2{offset().x, off} : Vec2{off, offset().y});
  sync(true);
}

void RecyclingList::RefreshCells() {
  sync(true);
}

void RecyclingList::ScrollToCell(int index) {
  const float step = rowLength() + spacing;
  const float off = static_cast<float>(std::max(0, index)) * step;
  setOffset(isVertical() ? Vec2{offset().x, off} : Vec2{off, offset().y});
  sync(false);
}

std::vector<std::pair<int, GameObject*>> RecyclingList::visibleRows() const {
  std::vector<std::pair<int, GameObject*>> out;
  for (const auto& r : rows_)
    if (r.obj && r.index >= 0) out.emplace_back(r.index, r.obj.get());
  // Reuse leaves rows_ in no particular order, so the pairs are sorted by index.
  std::sort(out.begin(), out.end());
  return out;
}

size_t RecyclingList::rowObjectCount() const {
  return static_cast<size_t>(
      std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return bool(r.obj); }));
}

void RecyclingList::OnEnable() {
  ScrollRect::OnEnable();
  sync(true);
}

void RecyclingList::LateUpdate() {
  // Passing false means that only rows new to the view get ScrollCellIndex.
  if (totalCount != shownCount_ || !(offset() == shownOffset_)) sync(false);
  ScrollRect::LateUpdate();
}

void RecyclingListStarter::Start() {
  if (auto* list = gameObject()->GetComponent<RecyclingList>()) {
    // The count goes in first, because the refill sizes the content from it.
    list->totalCount = totalCount;
    list->RefillCells();
  }
}

}  // namespace eng

// One snapping column of the quick-play picker.
#include <algorithm>

#include "lobby/quick_play.h"

void ChannelInfo::Start() {
  // The listener captures a Ref and tests it, so a scroll event that comes after the column is
  // gone does nothing.
  const eng::Ref<ChannelInfo> self(this);
  if (rect)
    rect->onValueChanged.AddListener([self](eng::Vec2 normalized) {
      if (self) self->OnChanged(normalized);
    });
  // Each grade spans three rows, so grade 2 starts at row 6; with no picker linked yet the lower
  // bound is 0.
  minYCount = quickPlay ? 3 * quickPlay->curGradeIdx : 0;
  maxYCount = rowCount() - 1;
}

void ChannelInfo::SetBounds(int32_t lowest, int32_t highest) {
  minYCount = lowest;
  maxYCount = highest;
}

int32_t ChannelInfo::Clamped(int32_t row) const {
  // Never a row the column does not have, even while its bounds are stale.
  const int32_t highest = std::min(maxYCount, rowCount() - 1);
  // Lowering the minimum to the highest row keeps the range valid: with bounds 6 to 8 but only 5
  // rows, both ends become 4 and row 7 gives 4. In an empty column both are negative and the outer
  // max returns 0.
  const int32_t lowest = std::min(minYCount, highest);
  return std::max(0, std::max(lowest, std::min(row, highest)));
}

void ChannelInfo::AddRow(eng::GameObject* row) {
  if (!row) return;
  eng::GameObject* content = rect ? rect->content.get() : gameObject();
  row->SetParent(content);
  // The count is read before the row is stored, so the first row sits at 0 and the third at -2 *
  // itemSize; the content height below is read afterwards and includes the new row.
  row->rect().localPosition = {0, -static_cast<float>(itemSize * rowCount()), 0};
  item.emplace_back(row);
  if (rect && rect->content)
    rect->content->rect().sizeDelta.y = static_cast<float>(itemSize * rowCount());
}

void ChannelInfo::OnChanged(eng::Vec2) {
  if (!rect || !rect->content || itemSize <= 0) return;
  const float at = rect->content->rect().localPosition.y;
  if (at == placedY_) return;  // the echo of the picker's own move
  // Cuts down to whole rows: with itemSize 40, a position of 95 gives row 2 and the content snaps
  // to 80.
  const int32_t row = static_cast<int32_t>(at) / itemSize;
  QuickPlay* qp = quickPlay.get();
  if (InfoType == kStake && qp) {
    // GradeBounds has to run before Clamped, which uses the bounds as they stand at that moment.
    qp->GradeBounds();
    selectIdx = Clamped(row);
    const auto to = static_cast<float>(itemSize * selectIdx);
    PosSet(to);
    if (ChannelInfo* minChips = qp->column(kMinChips)) minChips->PosSet(to);
    return;
  }
  selectIdx = Clamped(row);
  PosSet(static_cast<float>(itemSize * selectIdx));
}

void ChannelInfo::Place(int32_t row) {
  selectIdx = Clamped(row);
  // Recorded before the content moves, so that a change event raised by this move equals placedY_
  // and OnChanged drops it.
  placedY_ = static_cast<float>(itemSize * selectIdx);
  if (rect && rect->content) rect->content->rect().localPosition = {0, placedY_, 0};
  ObjSet();
}

void ChannelInfo::PosSet(float _yPos) {
  // The selection follows the row moved to, so that SendInfo applies that row at once.
  Place(itemSize > 0 ? static_cast<int32_t>(_yPos) / itemSize : 0);
  SendInfo();
}

void ChannelInfo::SendInfo() {
  QuickPlay* qp = quickPlay.get();
  if (!qp) return;
  switch (InfoType) {
    case kGrade:
      if (selectIdx != qp->curGradeIdx) {
        qp->ClickFX();
        qp->curGradeIdx = selectIdx;
        // Grade and bounds must be current before the two columns move, because PosSet clamps at
        // once and runs the stake column's own SendInfo. Grade 1 sends both to row 3.
        qp->GradeBounds();
        const auto to = static_cast<float>(itemSize * 3 * qp->curGradeIdx);
        if (ChannelInfo* stake = qp->column(kStake)) stake->PosSet(to);
        if (ChannelInfo* minChips = qp->column(kMinChips)) minChips->PosSet(to);
      }
      qp->ChannelSet();
      break;
    case kStake:
      if (selectIdx != qp->curStakeIdx) {
        qp->ClickFX();
        qp->curStakeIdx = qp->curMinStakeIdx = selectIdx;
        if (ChannelInfo* minChips = qp->column(kMinChips))
          minChips->PosSet(static_cast<float>(itemSize * selectIdx));
      }
      qp->ChannelSet();
      break;
    case kMinChips:
      break;
    case kTableSize: {
      // curSizeIdx keeps the number of players, not the row: row 1 gives 7, any other row 5.
      const int32_t size = selectIdx == 1 ? 7 : 5;
      if (size != qp->curSizeIdx) qp->ClickFX();
      qp->curSizeIdx = size;
      qp->ChannelSet();
      break;
    }
    case kLock: {
      const bool on = selectIdx == 1;
      if (on != qp->curLockIdx) qp->ClickFX();
      qp->curLockIdx = on;
      qp->ChannelSet();
      break;
    }
    default:
      break;
  }
}

// Place calls this after each move, so bounds stored by SetBounds show at the next placement. With
// maxYCount 5, rows 3 to 5 show and row 6 onward is hidden.
void ChannelInfo::ObjSet() {
  // Rows 0 to 2 keep their state; from row 3 on only the selectable ones show.
  for (int32_t r = 3; r < rowCount(); ++r)
    if (eng::GameObject* row = item[static_cast<size_t>(r)].get()) row->SetActive(r <= maxYCount);
}

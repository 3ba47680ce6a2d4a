#pragma once
// The lobby's quick-play picker: snapping scroll columns (grade, stake, minimum chips, table
// size, lock switch) that keep the table choice on NetworkManager in step with what the
// player scrolls to. Nobody calls it: it fills its columns once the lobby's server list has
// filled the channel lists, and it never connects; connecting stays with the lobby.
//
// Each grade owns three consecutive stake rows: grade g owns rows 3g, 3g+1 and 3g+2.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/scroll_rect.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;
class QuickPlay;

// One column of the picker. Row r sits at content height itemSize * r; the row under the
// content's vertical position is the selected one.
class ChannelInfo : public eng::Component {
 public:
  enum Type : int32_t { kGrade = 0, kStake = 1, kMinChips = 2, kTableSize = 3, kLock = 4 };

  eng::Ref<QuickPlay> quickPlay;
  int32_t InfoType = kGrade;
  eng::Ref<eng::ScrollRect> rect;
  std::vector<eng::Ref<eng::GameObject>> item;
  int32_t itemSize = 40;
  int32_t selectIdx = 0;
  int32_t minYCount = 0;
  int32_t maxYCount = 0;

  void Start() override;

  // The scroll view's change event: snaps to the row under the content.
  void OnChanged(eng::Vec2 normalized);
  // Moves the content to `_yPos` (row _yPos / itemSize, kept within the column's bounds),
  // updates the visible rows and applies the selection.
  void PosSet(float _yPos);
  void SendInfo();
  void ObjSet();
  // Moves to row `row` (kept within the bounds) and updates the visible rows, without
  // applying the selection.
  void Place(int32_t row);

  // The rows that may be selected; the upper bound never passes the last row.
  void SetBounds(int32_t lowest, int32_t highest);
  int32_t rowCount() const { return static_cast<int32_t>(item.size()); }
  // Appends a row object at the bottom of the column's content.
  void AddRow(eng::GameObject* row);

 private:
  int32_t Clamped(int32_t row) const;
  // Where the picker itself last put the content: the change event that follows such a
  // move is not the player's and changes nothing.
  float placedY_ = 0;
};

class QuickPlay : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  // 0 grade, 1 stake, 2 minimum chips, then the table-size and lock columns.
  std::vector<eng::Ref<ChannelInfo>> channelInfo;
  eng::Ref<eng::Text> stakeText;
  eng::Ref<eng::Text> playerText;
  int32_t curGradeIdx = 0;
  int32_t curStakeIdx = 0;
  int32_t curMinStakeIdx = 0;
  int32_t curSizeIdx = 5;
  bool curLockIdx = false;
  // Screen template of one column row (an object with a text).
  std::string itemObj;

  void OnEnable() override;
  void Start() override;

  // The picker's start: waits for the channel lists, fills the columns and shows the lobby's
  // table choice (row 0 and 5 seats when the grade rule cannot reach it).
  eng::Task QuickPlayStart();
  // Writes the choice to NetworkManager and to the two texts.
  void ChannelSet();

  // Limits the stake and minimum-chips columns to the rows of grade `curGradeIdx`.
  void GradeBounds();
  ChannelInfo* column(size_t i) const {
    return i < channelInfo.size() ? channelInfo[i].get() : nullptr;
  }
  void ClickFX() const;
  std::string Short(double amount) const;

 private:
  void FillColumns();
  void StartOnLobbyChoice();
  // The chosen stake and table size on the two texts.
  void ShowChoice();
};

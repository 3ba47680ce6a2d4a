/*
 * Assembles the quick-play picker under the canvas: five one-row scroll columns, the fixed rows of
 * two of them, two labels and the QuickPlay component that ties them together. The table-size and
 * lock columns get their rows here, while the other three stay empty and the picker receives the
 * row prefab's name in itemObj. Columns and picker are linked last and in both directions; until
 * then a column's SendInfo returns without effect.
 */
#include "lobby/quick_play_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "engine/engine.h"
#include "lobby/quick_play.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kItem = "Prefabs/Lobby/QuickPlayItem";
constexpr float kColumnWidth = 160;

void BuildItem(eng::GameObject& root) {
  root.rect().sizeDelta = {kColumnWidth, 40};
  root.AddComponent<eng::Text>();
}

ChannelInfo* BuildColumn(eng::GameObject& picker, const std::string& name, int32_t type) {
  eng::GameObject* view = Child(picker, name);
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  scroll->vertical = true;
  scroll->horizontal = false;
  scroll->content = Child(*view, "Content");
  // AddRow later sets only the height, so the width has to be given here.
  scroll->content->rect().sizeDelta = {kColumnWidth, 0};
  auto* column = view->AddComponent<ChannelInfo>();
  column->InfoType = type;
  column->rect = scroll;
  // One row in view: the row under the content's position is the selected one.
  view->rect().sizeDelta = {kColumnWidth, static_cast<float>(column->itemSize)};
  return column;
}

// A row the template supplies: the canvas's own label when it has one, else a new row.
eng::GameObject* TemplateRow(eng::GameObject& picker, const std::string& name,
                             const std::string& text) {
  // A label found here is reused with its own text; AddRow then moves it into the column's
  // content.
  if (eng::GameObject* own = picker.Find(name)) return own;
  eng::GameObject* row = picker.engine().Instantiate(kItem, &picker);
  row->setName(name);
  row->GetComponent<eng::Text>()->text = text;
  return row;
}

}  // namespace

void BuildQuickPlayPanel(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  // The check keeps a second build from registering the same prefab again.
  if (!e.prefabs().Has(kItem)) e.prefabs().Register(kItem, BuildItem);
  eng::GameObject* picker = canvas.Find("QuickPlay");
  if (!picker) picker = Child(canvas, "QuickPlay");

  // The columns first, so that they have started when the picker fills them.
  ChannelInfo* columns[] = {
      BuildColumn(*picker, "grade", ChannelInfo::kGrade),
      BuildColumn(*picker, "stake", ChannelInfo::kStake),
      BuildColumn(*picker, "minChips", ChannelInfo::kMinChips),
      BuildColumn(*picker, "tableSize", ChannelInfo::kTableSize),
      BuildColumn(*picker, "lock", ChannelInfo::kLock),
  };
  // The array is indexed by column type, so its order must match the ChannelInfo constants. Row
  // order counts as well: SendInfo reads row 0 as 5 players and row 1 as 7.
  columns[ChannelInfo::kTableSize]->AddRow(TemplateRow(*picker, "player5", "5"));
  columns[ChannelInfo::kTableSize]->AddRow(TemplateRow(*picker, "player7", "7"));
  // "lockOff" has to come first, since SendInfo takes row 1 as locked.
  for (const char* name : {"lockOff", "lockOn"}) {
    eng::GameObject* row = Child(*picker, name);
    row->AddComponent<eng::Image>()->sprite =
        eng::MakeSprite("Image/Lobby/" + std::string(name), 40, 40);
    columns[ChannelInfo::kLock]->AddRow(row);
  }

  auto* qp = picker->AddComponent<QuickPlay>();
  qp->stakeText = Label(*picker, "stakeText");
  qp->playerText = Label(*picker, "playerText");
  qp->itemObj = kItem;
  for (ChannelInfo* column : columns) {
    column->quickPlay = qp;
    qp->channelInfo.emplace_back(column);
  }
}

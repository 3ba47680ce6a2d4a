// The quick-play picker's start and the table choice it writes.
#include "lobby/quick_play.h"

#include <algorithm>

#include "app/common_function.h"
#include "app/sound_manager.h"
#include "engine/engine.h"
#include "net/network_manager.h"

namespace {

// The label goes by position and not by the grade name the server sent: index 0, index 1, and one
// shared label from index 2 on.
const char* GradeLabel(size_t i) {
  if (i == 0) return "ROOKIE";
  return i == 1 ? "ADVANCED" : "ROYAL";
}

// Entry `i` of a server list, when it has one.
template <class T>
const T* At(const std::vector<T>& list, int32_t i) {
  // The sign is tested before the cast, because a negative index turned into size_t would become a
  // huge number. The pointer refers into the list and is good until the list changes.
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void QuickPlay::OnEnable() {
  common = CommonFunction::Instance();
}

void QuickPlay::Start() {
  StartCoroutine(QuickPlayStart());
}

std::string QuickPlay::Short(double amount) const {
  return common ? common->NumberonPoint(amount) : "";
}

void QuickPlay::ClickFX() const {
  SoundManager::Instance()->CommonClickFX();
}

// Checks once per frame until the grades have arrived. The lobby fills all channel lists in one
// go, so the server lists are ready too once a grade is there, though they are empty if no group
// holds a server.
eng::Task QuickPlay::QuickPlayStart() {
  while (NetworkManager::Instance()->channelGrade.empty()) co_await eng::NextFrame();
  // The rows have to exist first, since the starting choice is checked against the row counts and
  // limited by them.
  FillColumns();
  StartOnLobbyChoice();
}

void QuickPlay::StartOnLobbyChoice() {
  // The lobby has already restored the player's last table choice; starting anywhere else
  // would overwrite half of it (server, size and minimum chips, but not the stake).
  const NetworkManager* nm = NetworkManager::Instance();
  const ChannelInfo* grades = column(ChannelInfo::kGrade);
  const ChannelInfo* stakes = column(ChannelInfo::kStake);
  // Three rows belong to a grade, so row 4 gives grade 1. A negative row means no choice and is
  // unreachable.
  int32_t row = nm->lastStakeIdx;
  int32_t grade = row >= 0 ? row / 3 : 0;
  const bool reachable =
      row >= 0 && (!stakes || row < stakes->rowCount()) && (!grades || grade < grades->rowCount());
  // With 2 grade rows, row 7 would need grade 2, so the picker falls back to row 0 and grade 0. A
  // column that is absent sets no limit.
  if (!reachable) row = grade = 0;
  curGradeIdx = grade;
  curStakeIdx = curMinStakeIdx = row;
  curSizeIdx = nm->curSize == 7 ? 7 : 5;
  // The bounds come before the placing below, because Place keeps a row within them and old bounds
  // could move it elsewhere.
  GradeBounds();
  // Listed in the order of ChannelInfo::Type, as the loop uses the position as the column index.
  // In the size column row 0 is 5 seats and row 1 is 7.
  const int32_t rows[] = {grade, row, row, curSizeIdx == 7 ? 1 : 0, curLockIdx ? 1 : 0};
  for (size_t c = 0; c < std::size(rows); ++c)
    if (ChannelInfo* col = column(c)) col->Place(rows[c]);
  // A choice the picker cannot show stays as the lobby left it until the player scrolls.
  if (reachable)
    ChannelSet();
  else
    ShowChoice();
}

void QuickPlay::FillColumns() {
  const NetworkManager* nm = NetworkManager::Instance();
  for (size_t c = 0; c < channelInfo.size(); ++c) {
    ChannelInfo* col = column(c);
    if (!col || !col->item.empty()) continue;  // the template's own rows stay
    std::vector<std::string> labels;
    if (c == ChannelInfo::kGrade) {
      for (size_t i = 0; i < nm->channelGrade.size(); ++i) labels.emplace_back(GradeLabel(i));
    } else if (c == ChannelInfo::kStake) {
      for (int32_t stake : nm->channelStake) labels.push_back(Short(stake));
    } else {
      for (double amount : nm->channelMinCashAmt) labels.push_back(Short(amount));
    }
    // A column without a scroll view holds its rows directly.
    eng::GameObject* content = col->rect ? col->rect->content.get() : col->gameObject();
    for (size_t i = 0; i < labels.size(); ++i) {
      eng::GameObject* row = engine().Instantiate(itemObj, content);
      // Stopping, and not skipping the one row, keeps row r of the column equal to entry r of the
      // list.
      if (!row) break;
      row->setName(col->gameObject()->name() + "Row" + std::to_string(i));
      if (auto* text = row->GetComponentInChildren<eng::Text>(true)) text->text = labels[i];
      col->AddRow(row);
    }
    // The column may have started before it had rows.
    col->SetBounds(0, col->rowCount() - 1);
  }
}

void QuickPlay::GradeBounds() {
  for (size_t c : {ChannelInfo::kStake, ChannelInfo::kMinChips}) {
    ChannelInfo* col = column(c);
    if (!col) continue;
    // Grade 1 owns rows 3 to 5; with 5 rows in all the bounds become 3 to 4. Grade 2 would begin
    // at 6, so both bounds drop to the last row, 4. An empty column gets -1 for both.
    const int32_t highest = std::min(3 * curGradeIdx + 2, col->rowCount() - 1);
    col->SetBounds(std::min(3 * curGradeIdx, highest), highest);
  }
}

void QuickPlay::ChannelSet() {
  NetworkManager* nm = NetworkManager::Instance();
  const std::string* addr = At(nm->channelGsAddr, curStakeIdx);
  const int32_t* port = At(nm->channelGsPort, curStakeIdx);
  const std::string* code = At(nm->channelGsCode, curStakeIdx);
  // Address, port and code are written together or not at all, so the choice does not mix two
  // servers.
  if (addr && port && code) {
    nm->curGsAddr = *addr;
    nm->curGsPort = *port;
    nm->curGsCode = *code;
  }
  nm->curSize = curSizeIdx;
  // Read by the minimum-chips column's own index, which is held apart from the stake index.
  // `curStake` and `lastStakeIdx` are not written here.
  if (const double* minCash = At(nm->channelMinCashAmt, curMinStakeIdx)) nm->curMinCash = *minCash;
  ShowChoice();
}

void QuickPlay::ShowChoice() {
  const NetworkManager* nm = NetworkManager::Instance();
  // A stake index outside the list leaves the old text standing.
  if (const int32_t* stake = At(nm->channelStake, curStakeIdx); stake && stakeText)
    stakeText->text = Short(*stake);
  if (playerText) playerText->text = std::to_string(curSizeIdx);
}

#include "table/handlers/bet_bubble.h"

#include "app/common_function.h"
#include "table/player_data.h"

namespace betbubble {

namespace {

void SetBubble(PlayerData& seat, const std::string& text, int picture) {
  if (seat.playerBetStatusTxt) seat.playerBetStatusTxt->text = text;
  if (seat.playerBetStatusImg && picture >= 0 &&
      picture < static_cast<int>(seat.playerBetStatusSprite.size()))
    seat.playerBetStatusImg->sprite = seat.playerBetStatusSprite[picture];
}

void ShowBubble(PlayerData& seat) {
  if (seat.playerBetStatusGo) seat.playerBetStatusGo->SetActive(true);
}

std::string Amount(const PlayerData& seat) {
  return CommonFunction::Instance()->NumberonPoint(seat.playerStageBetAmt, false);
}

}  // namespace

void RestoreBetBubble(PlayerData& seat, const std::string& stage) {
  if (seat.playerType != "PLY") return;
  // The hand's start and its arrangement show no bubbles.
  const bool shown = stage != "STS" && stage != "STE";
  const std::string& status = seat.playerBetStatus;
  if (status == "FOL") {
    SetBubble(seat, "Fold", kFold);
    if (seat.userImg) seat.userImg->color = kFoldGrey;
    seat.SetFold();
  } else if (status == "CHE") {
    if (!shown) return;
    SetBubble(seat, "Check", kCheck);
  } else if (status == "CAL") {
    if (!shown || seat.playerStageBetAmt == 0) return;
    SetBubble(seat, Amount(seat), kCall);
  } else if (status == "RAI") {
    SetBubble(seat, Amount(seat), seat.cashAmt != 0 ? kRaise : kAllIn);
  } else if (status == "ALL") {
    SetBubble(seat, Amount(seat), kAllIn);
  } else {
    return;
  }
  if (shown) ShowBubble(seat);
}

}  // namespace betbubble

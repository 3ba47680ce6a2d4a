/*
 * Maps a seat's bet status to a bubble and writes it into the seat's text, picture and object. A
 * live bet calls the small steps one by one, while RestoreBetBubble and RebuildBetBubble share
 * LayOut, which goes from status to bubble, fold tint and visibility. Missing widgets are skipped.
 */
#include "table/handlers/bet_bubble.h"

#include "app/common_function.h"
#include "table/player_data.h"

namespace betbubble {

std::optional<Bubble> BubbleOf(const std::string& status, double stageBetAmt, bool raiseLeftChips) {
  if (status == "FOL") return Bubble{"Fold", kFold};
  if (status == "CHE") return Bubble{"Check", kCheck};
  const std::string amount = CommonFunction::Instance()->NumberonPoint(stageBetAmt, false);
  if (status == "CAL") return Bubble{amount, kCall};
  // A raise that took the last chips keeps its amount as text and only swaps the picture; the bet
  // handlers also pick the sound from that picture.
  if (status == "RAI") return Bubble{amount, raiseLeftChips ? kRaise : kAllIn};
  if (status == "ALL") return Bubble{amount, kAllIn};
  return std::nullopt;
}

void SetBubble(PlayerData& seat, const Bubble& bubble) {
  if (seat.playerBetStatusTxt) seat.playerBetStatusTxt->text = bubble.text;
  // An index outside the seat's sprite list leaves the previous picture in place, though the text
  // has already changed.
  if (seat.playerBetStatusImg && bubble.picture >= 0 &&
      bubble.picture < static_cast<int>(seat.playerBetStatusSprite.size()))
    seat.playerBetStatusImg->sprite = seat.playerBetStatusSprite[bubble.picture];
}

void ShowBubble(PlayerData& seat) {
  if (seat.playerBetStatusGo) seat.playerBetStatusGo->SetActive(true);
}

void GreyFolded(PlayerData& seat) {
  if (seat.userImg) seat.userImg->color = kFoldGrey;
  seat.SetFold();
}

bool ShownInStage(const std::string& stage) {
  return stage != "STS" && stage != "STE";
}

namespace {
void LayOut(PlayerData& seat, bool shown) {
  const std::optional<Bubble> bubble =
      BubbleOf(seat.playerBetStatus, seat.playerStageBetAmt, seat.cashAmt > 0);
  // A status without a bubble leaves the seat as it was; a bubble already visible is not hidden
  // here.
  if (!bubble) return;
  SetBubble(seat, *bubble);
  if (seat.playerBetStatus == "FOL") GreyFolded(seat);
  if (shown) ShowBubble(seat);
}
}  // namespace

void RestoreBetBubble(PlayerData& seat, const std::string& stage) {
  if (seat.playerType != "PLY") return;
  const bool shown = ShownInStage(stage);
  const std::string& status = seat.playerBetStatus;
  // Returning here keeps the seat's text and picture untouched as well. Other statuses go on, so a
  // fold in "STS" still greys the seat while its bubble stays hidden.
  if ((status == "CHE" || status == "CAL") && !shown) return;
  if (status == "CAL" && seat.playerStageBetAmt == 0) return;
  LayOut(seat, shown);
}

void RebuildBetBubble(PlayerData& seat, const std::string& stage) {
  LayOut(seat, ShownInStage(stage));
}

}  // namespace betbubble

#pragma once
// The end of a hand on the table: the result show with its pot payout, the hand history, a
// seat's rolling win amount, the pot total and the score registration. It lives beside the
// table controller on the "GameManager" object and works on the controller's fields and
// widgets.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "table/result_links.h"

class ApiReply;
class GameManager;

class GameResult : public eng::Component {
 public:
  static constexpr double kAfterPayoutSeconds = 1.0;
  static constexpr int kPotSlots = 9;

  eng::Ref<GameManager> gameManager;
  // The pot text's character slots, left to right (the row of `singleAllPotTxt`).
  std::vector<eng::Ref<eng::Text>> potSlots;
  // The screens called during the show, found in the scene when first needed.
  eng::Ref<eng::Component> timers;   // ResultTimers
  eng::Ref<eng::Component> guide;    // TableGuide
  eng::Ref<eng::Component> payout;   // ResultPayout
  eng::Ref<eng::Component> roomPot;  // ResultRoomPot

  // The result show; the result handler keeps it in `ResultEndGameCor` and waits for it.
  eng::Task ResultGame(std::vector<PotAnimatorPot> pot);
  // Puts this hand's entry above the earlier ones in the history text.
  eng::Task ResultPotCor();
  // Rolls seat `_idx`'s win amount.
  eng::Task ResultPotAnime(int _idx, double _winAmt);
  // Shows `totalBetAmt` on the pot text.
  void ActivePotTxtGo();
  // Registers the local player's hand with the API.
  eng::Task ScoreRegCor();
  void OnClickGameHistoryOpen();

  // What the registration's answer does: the level-up flag and the server's toasts.
  void TakeScoreRegAnswer(const ApiReply& reply);

 private:
  eng::Task RollSeat(int _idx, double _winAmt);
  eng::Task ServerToasts(std::vector<std::string> texts);
  std::vector<eng::TaskHandle> seatRolls_;
};

// Adds the result show to the table controller's object and binds the history button.
void BuildResultPanel(eng::GameObject& canvas);

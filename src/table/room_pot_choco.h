#pragma once
// The room pot's mission caption and animations, and the choco coins: the balance on the
// choco-coin button, the table of choco rewards per hand rank and the reward flying to the
// button after a hand. Works on the table controller's room-pot fields and widgets.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "table/result_links.h"

class ApiReply;
class GameManager;

class RoomPotChoco : public eng::Component, public ResultRoomPot {
 public:
  static constexpr double kMissionShowDelay = 3.5;
  // Above this the button shows the short form.
  static constexpr double kFullFormLimit = 999999;
  static constexpr int kShotChips = 20;
  static constexpr double kShotInterval = 0.05;
  static constexpr float kShotFlight = 0.5f;
  static constexpr float kShotScale = 0.6f;
  static constexpr double kRewardDelay = 1;
  static constexpr float kRewardFlight = 2;
  static constexpr float kRewardJumpPower = -1.5f;

  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::Component> resultChips;  // implements SeatResultChips

  // The mission caption; also shows the mission-win picture of the player's language.
  std::string RPMissionConverter(const std::string& _type, const std::string& _gubun, int _value);
  eng::Task StartRoomPotAnimation();
  // The room-pot payout: the big amount of all winners, then each seat's own amount and chips.
  // The lists hold each winning seat and its amount, in seat order. The result show starts it.
  eng::Task StartRoomPotWinAnimation(std::vector<int> winnerIdx,
                                     std::vector<double> winnerPotAmt) override;
  eng::Task StartRoomPotWinAnimationChipShot(int _idx);

  void OnClickRpCoin();
  eng::Task CoinMissionCor();
  eng::Task GetChocoAmt();
  // After a result: the local seat's choco reward flies to the button. Takes 3 s either way.
  eng::Task RPCoinAnime();

  // The button's text for a balance: full form with separators up to 999,999, short above.
  static std::string ChocoButtonText(double chocoAmt);

 private:
  void TakeChocoMission(const ApiReply& reply);
  void TakeUserChoco(const ApiReply& reply);
  void ShowChocoBalance();
  void FlyReward(double reward);
};

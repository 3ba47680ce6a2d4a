#pragma once
// One seat of the table: the player sitting there, his money and bets in the hand, and the
// seat's widgets that the table controller restyles. The seat's own show operations live
// with the seat view.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"

class GameManager;

class PlayerData : public eng::Component {
 public:
  eng::Ref<GameManager> gameManager;

  // Player in the seat.
  int32_t playerChairIdx = 0;
  int32_t playerIndex = -1;
  int64_t sessionId = 0;
  std::string userNic;
  std::string userImgLink;
  std::string playerType;
  int32_t vipLevel = 0;
  double cashAmt = 0;
  double autoBuyInCash = 0;
  bool isUser = false;
  bool isNOF = false;
  eng::TaskHandle imageLoader;

  // Hand.
  std::vector<std::pair<int32_t, int32_t>> cards;
  int32_t leftSum = 0;
  int32_t rightSum = 0;
  std::string rank;
  std::string playerBetStatus;
  double playerBetAmt = 0;
  double playerTotalBetAmt = 0;
  double playerStageBetAmt = 0;
  double playerGameStartAmt = 0;
  bool isSubmission = false;
  int32_t _changeIdx = 0;
  int32_t _standIdx = 2;
  bool isTimeOut = false;

  // Result.
  double playerWinAmt = 0;
  double playerWinDealerAmt = 0;
  double playerGetRoomPotAmt = 0;
  double playerRoomPotAmt = 0;
  double rewardChochoAmt = 0;
  std::string wlCheck = "L";
  bool isFirstWinGroup = false;

  // Emoticon.
  bool isPlayEmot = false;
  int32_t emotIdx = 0;

  // Widgets the table restyles.
  eng::Ref<eng::Image> userImg;
  // The emoticon shown on the seat: a picture and an animator.
  eng::Ref<eng::GameObject> emotGo;
  eng::Ref<eng::Image> userImgBorder;
  eng::SpritePtr defaultUserImg;
  eng::Ref<eng::GameObject> playerBetStatusGo;
  eng::Ref<eng::GameObject> sumGoBackground;
  eng::Ref<eng::GameObject> winAnimator;
  eng::Ref<eng::GameObject> sitGo;

  // Chips and pot payout: the win show around a seat paid from a pot.
  eng::Ref<eng::GameObject> vipWinAnimator;
  std::array<eng::Ref<eng::GameObject>, 2> winAnimatorText;  // 0 English, 1 national

  // The seat's tap on its sit mark: sit down here.
  void OnClickSitChair();
};

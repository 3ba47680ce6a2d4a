#pragma once
// One seat of the table: the player sitting there, his money and bets in the hand, his four
// tiles and pair values, his result, and the seat's widgets. The table message handlers fill
// the fields and call the show operations below; the seat's own taps sit down, re-arrange the
// local player's tiles and open a player's profile.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CardData;
class GameManager;

class PlayerData : public eng::Component {
 public:
  static constexpr double kFlipSeconds = 0.1;
  static constexpr float kSwapSeconds = 0.2f;
  static constexpr double kSwapPause = 0.4;

  eng::Ref<GameManager> gameManager;
  // The profile pop-up opened from the seat (implements ProfileLink); found when unset.
  eng::Ref<eng::Component> userProfile;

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
  // The four tile widgets in arrangement order: 0 and 1 the left pair, 2 and 3 the right.
  std::array<eng::Ref<CardData>, 4> cardData;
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
  double playerBackPotAmt = 0;
  double rewardChochoAmt = 0;
  std::string wlCheck = "L";
  bool isFirstWinGroup = false;

  // The result handler (GameEnd): the cash before the hand's payout, which it counts up from.
  double beforecashAmt = 0;

  // Emoticon.
  bool isPlayEmot = false;
  int32_t emotIdx = 0;

  // Picture and info panel.
  eng::Ref<eng::Image> userImg;
  eng::Ref<eng::Image> userImgBorder;
  eng::SpritePtr defaultUserImg;
  eng::Ref<eng::Image> frameImg;
  eng::Ref<eng::GameObject> playerInfoGo;
  eng::Ref<eng::Text> playerNickTxt;
  eng::Ref<eng::Text> playerCashTxt;
  // Marks: tap to sit, invite a friend, player disconnected.
  eng::Ref<eng::GameObject> sitGo;
  eng::Ref<eng::GameObject> inviteGo;
  eng::Ref<eng::GameObject> nofGo;
  // Emoticons: the button that opens the picker on this seat, and the emoticon shown here
  // (a picture and an animator).
  eng::Ref<eng::Button> emotBtGo;
  eng::Ref<eng::GameObject> emotGo;
  // Turn timer: the ring (its child 0 is the needle) and its background.
  eng::Ref<eng::Image> timerImg;
  eng::Ref<eng::GameObject> timerBgGo;
  // Tiles: the group of the four tile images (a button on the local seat) and the group of
  // the four face-down tiles.
  eng::Ref<eng::GameObject> cardGo;
  eng::Ref<eng::GameObject> CardBackGo;
  // Pair values: the panel, the left and right badges with their texts, and the badge
  // pictures (0 normal, 1 for a value of 9).
  eng::Ref<eng::GameObject> sumGoBackground;
  eng::Ref<eng::Image> frontSumGo;
  eng::Ref<eng::Image> backSumGo;
  eng::Ref<eng::Text> frontSumTxt;
  eng::Ref<eng::Text> backSumTxt;
  std::array<eng::SpritePtr, 2> sumGOSprite;
  eng::Ref<eng::GameObject> rankGo;
  eng::Ref<eng::Image> rankTxt;
  // Result.
  eng::Ref<eng::GameObject> wl_Effect;
  eng::Ref<eng::GameObject> wlTxt;
  eng::Ref<eng::GameObject> resultPotGo;
  eng::Ref<eng::Text> resultPotTxt;
  eng::Ref<eng::GameObject> resultRoomPotGo;
  eng::Ref<eng::Text> resultRoomPotTxt;
  // The object of the seat's rolling result amount; the chips' result text sits on it.
  eng::Ref<eng::GameObject> resultChip;
  eng::Ref<eng::GameObject> winAnimator;
  // 0 the English text, 1 the national one.
  std::array<eng::Ref<eng::GameObject>, 2> winAnimatorText;
  eng::Ref<eng::GameObject> vipWinAnimator;
  eng::Ref<eng::GameObject> levelUpAnim;
  // Bet bubble and its pictures: 0 fold, 1 call, 2 raise, 3 all-in, 4 check.
  eng::Ref<eng::GameObject> playerBetStatusGo;
  eng::Ref<eng::Image> playerBetStatusImg;
  eng::Ref<eng::Text> playerBetStatusTxt;
  std::vector<eng::SpritePtr> playerBetStatusSprite;

  // Shows an occupied seat; the overload then keeps `originCashAmt` as the seat's cash.
  void SettingChair();
  void SettingChair(double originCashAmt);
  // Empties the seat.
  void ResetPlayerData();
  // Clears the seat's hand.
  void ResetGamePlayer();
  // Greys the face-down tiles of a folded seat.
  void SetFold();
  // Shows dealt tile `_cardIdx` (0 to 3) once no tile animation runs.
  eng::Task CardImageSetting(int _cardIdx);
  // The showdown: turns the seat's four tiles face up.
  eng::Task OtherUserCardImageSetting();
  // The pair values of the tiles in their arrangement, onto the badges.
  void SumCardNum();
  // The VIP frame of level `_num`.
  void vipSpriteConvert(int _num);

  // Taps.
  void OnClickSitChair();
  void OnClickChangeCard();
  eng::Task cardMoveAnime();
  void OnClickProfile();

  // The seat holds the local player.
  bool IsMine() const;
  // Tile image `i`, nullptr outside 0 to 3 or when the seat has none.
  eng::Image* CardImage(int i) const;
  // Whether tile image `i` is shown.
  bool CardShown(int i) const;
  // The face-down tile `i`, nullptr when there is none.
  eng::Image* CardBack(int i) const;

 private:
  // Exchanges arrangement slots `a` and `b`, the tile objects moving to each other's place.
  void SwapSlots(int a, int b);
  void PlaySwapSound();
};

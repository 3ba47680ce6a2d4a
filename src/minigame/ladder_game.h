#pragma once
// The ladder mini-game's controller, on the lobby object "MiniGame": the round the ladder
// server runs, the player's chip and side choice and his bets, the round clock, and what the
// panel shows around it (ladder, veil, result, chip throw, recent results, ranking).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "net/net_links.h"

class CommonFunction;
class ConfirmBox;
class LobbyManager;

// The clips of an animation by name.
struct AnimState {
  std::vector<eng::AnimationClipPtr> clips;
  // The clip of that name; none when there is no such clip.
  eng::AnimationClipPtr Clip(const std::string& name) const;
};

class LadderGame : public eng::Component, public LadderLink {
 public:
  static constexpr std::array<double, 5> kChipValues{1000, 5000, 10000, 50000, 100000};

  eng::Ref<CommonFunction> common;
  eng::Ref<LobbyManager> lobbyManager;
  eng::Ref<ConfirmBox> confirmBox;

  // Round state, written by the channel handlers.
  int64_t mgCurGameNo = 0;
  std::string mgGameStatus;
  int64_t mgStartGt = 0;
  int64_t mgEndGt = 0;
  int64_t mgCurGt = 0;
  int32_t mgLBetCnt = 0;
  int32_t mgRBetCnt = 0;
  double mgLBetAmt = 0;
  double mgRBetAmt = 0;

  // The player's bet and result in the round.
  std::string myBetGroup;
  double myBetTotalAmt = 0;
  double myCashAmt = 0;
  double myWinAmt = 0;
  double tempRefund = 0;
  bool isWin = false;

  // Recent results, newest first, and the ranking; parallel lists.
  std::vector<int64_t> mgGameNo;
  std::vector<std::string> mgWinGroup;
  std::vector<int32_t> mgRanking;
  std::vector<std::string> mgUserNic;
  std::vector<double> mgUserAmt;
  std::vector<std::string> mgUserImgLink;

  // Input state.
  double _betAmt = 0;
  std::string _group;
  bool _isGroupSelect = false;
  bool _isBetDeley = false;
  bool _isBettingTimes = false;
  bool isRewardAnime = false;

  // Widgets of the panel.
  eng::Ref<eng::GameObject> mgMainGo;
  eng::Ref<eng::Button> closeBt;
  eng::Ref<eng::Button> leftBt;
  eng::Ref<eng::Button> rightBt;
  std::array<eng::Ref<eng::Button>, 5> betButtons;
  std::array<eng::Ref<eng::GameObject>, 5> btsPos;
  eng::Ref<eng::GameObject> betChipGo;
  eng::Ref<eng::Text> leftCountText;
  eng::Ref<eng::Text> rightCountText;
  eng::Ref<eng::Text> currentCountTxt;
  eng::Ref<eng::Text> myCashCountTxt;
  eng::Ref<eng::Text> countText;
  eng::Ref<eng::Image> timeBgBar;
  eng::Ref<eng::Image> timeClockBar;
  eng::Ref<eng::Text> allBetCount_L;
  eng::Ref<eng::Text> allBetCash_L;
  eng::Ref<eng::Text> myBetCash_L;
  eng::Ref<eng::Text> allBetCount_R;
  eng::Ref<eng::Text> allBetCash_R;
  eng::Ref<eng::Text> myBetCash_R;
  eng::Ref<eng::Text> rankingTitle;
  eng::Ref<eng::Text> historyTitle;
  eng::Ref<eng::GameObject> ladderHidePanel;

  // Presentation.
  eng::Ref<eng::GameObject> ladder3;
  eng::Ref<eng::GameObject> ladder4;
  eng::Ref<eng::Animator> ladderAnimator;
  AnimState ladderAnimState;
  std::array<eng::Ref<eng::GameObject>, 2> winBox;
  std::array<eng::Ref<eng::GameObject>, 2> loseBomb;
  eng::Ref<eng::ParticleSystem> winEff;
  eng::Ref<eng::ParticleSystem> loseEff;
  eng::Ref<eng::ParticleSystem> winBgEff;
  eng::Ref<eng::GameObject> winBgGo;
  eng::Ref<eng::GameObject> redPos;
  eng::Ref<eng::GameObject> bluePos;
  float _chipObjT = 0;
  float _chipObjAngles = -45;
  eng::Vec3 _chipStartPos;
  eng::Vec3 _chipEndPos;
  eng::Ref<eng::RecyclingList> rankingRect;
  eng::Ref<eng::RecyclingList> historyRect;
  eng::SpritePtr defaultImage;

  // The round clock running on the network service object; at most one.
  eng::TaskHandle mgTimeChkCor;

  void OnEnable() override;
  void Start() override;

  // Opening and leaving.
  void OnClickMGBt();
  void OnClickMGExit();
  void ExitMGChannel();
  // Leaves without asking the server: mini-game mode off, the round cleared, the connection
  // closed and the panel hidden.
  void LeaveAtOnce();
  void EnterMGChannel() override;
  void MGReset();

  // Chip and side choice, bets.
  void OnClickBetting(int32_t idx);
  void OnClickGroupSelect(std::string side);
  eng::Task Betting(std::string side, double amount);
  void BettingMG(const std::string& side, double amount);
  void ButtonActiveCheck(double cash);
  void ButtonActiveCheck(bool able);
  void ButtonTextChange();

  // The round clock.
  eng::Task MGTimeChk();

  // Presentation, history and ranking.
  eng::Task MGRanking() override;
  void MGHistory();
  void LadderStart(int32_t ladderNum);
  eng::Task LadderWaitAnime(float seconds);
  eng::Task RewardAnime();
  eng::Task VeilClose();
  // The end of a round whose result named no side: the veil slides away, then the panel
  // resets.
  eng::Task VeilThenReset();
  void PanelReset();
  void CoinThrowing();
  eng::Task ThrowingChip(eng::Vec3 start, eng::Vec3 end);
  static eng::Vec3 moveChipVec(eng::Vec3 s, eng::Vec3 e, float h, float t);

  // Shown on the side texts and the counts: the short form of an amount.
  std::string Short(double amount) const;
  // The round clock's own time (server milliseconds) and its warning value.
  int64_t ClockTime() const { return _mgClock; }
  int32_t WarningValue() const { return _mgWarning; }

 private:
  void SetCountTexts(const std::string& text);
  void SetSideTexts(const std::string& text);
  void SetSideButtons(bool interactable);
  void SetInteractable(eng::Button* b, bool on);
  // Starts a warning cycle on the clock: colour and shake, with the time left read anew at
  // each of its steps.
  void StartWarningCycle();
  int32_t RemainingMs() const;
  // Between rounds: the result box closes and the boxes return to their first picture.
  void RestoreRoundStart();

  int64_t _mgClock = 0;
  int32_t _mgWarning = 0;
  eng::Tween warningColor_;
  eng::Tween warningShake_;
};

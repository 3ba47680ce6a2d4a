#pragma once
// The free-chips panel: chips from a roulette wheel whose winning slot the server chooses
// ("F01") and from rewarded adverts ("F02"), each limited to a daily count the server
// keeps. It lives in the lobby and at the table; adverts are offered only outside the table.
//
// The wheel lands only once the server has credited the spin, on the slot it chose and with
// the amounts it credited; a refused or unanswered choice or credit stops the wheel with
// nothing shown.
//
// The advert service raises its events on a thread of its own; they are handed to the main
// thread, where the reward only sets `_isSuccess` and the SuccessReward task claims it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;
class ConfirmBox;
class LobbyManager;
class MainThreadHandoff;
struct RequestOutcome;

namespace platform {
class RewardedAd;
}

class FreeChip : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  // Set in the lobby's template; none at the table.
  eng::Ref<LobbyManager> lobbyManager;
  eng::Ref<ConfirmBox> confirmBox;

  int32_t vipLevel = 0;  // 1 = lowest
  double vipBonus = 0;   // percent

  eng::Ref<eng::GameObject> freeChipGo;
  eng::Ref<eng::Button> rouletteButton;
  eng::Ref<eng::Button> rouletteIconButton;
  eng::Ref<eng::Button> adButton;
  eng::Ref<eng::Button> adIconButton;
  eng::Ref<eng::Text> rouletteTitle;
  eng::Ref<eng::Text> adTitle;
  eng::Ref<eng::Text> rouletteCntTxt;
  eng::Ref<eng::Text> minMaxChip;
  eng::Ref<eng::Text> adCountTxt;
  eng::Ref<eng::Text> adChips;

  // Roulette: spins used today and allowed per day, the slot amount range, whether a spin
  // is allowed now ("Y"; "N" once one has landed), the server's slot, and what it credited.
  int32_t dayCntRoulette = 0;
  int32_t maxCntRoulette = 0;
  int32_t minAmtRoulette = 0;
  int32_t maxAmtRoulette = 0;
  std::string execRoulette;
  int32_t chooseIndex = 0;
  double resultCashAmt = 0;
  double freeCashAmt = 0;
  double freeBonusCash = 0;

  // The wheel.
  eng::Ref<eng::GameObject> FreeRoulettePanel;
  eng::Ref<eng::GameObject> WheelBase;
  eng::Ref<eng::Button> spinBtn;
  eng::Ref<eng::Button> backBt;
  eng::Ref<eng::GameObject> moneyCenter;
  eng::Ref<eng::Text> myChipText;
  eng::Ref<eng::Text> myDayCntText;
  eng::Ref<eng::Image> myVipGradeImg;
  std::vector<eng::SpritePtr> vipGradeSprite;  // level 1 first
  eng::Ref<eng::Text> myVipBonusText;
  eng::Ref<eng::Text> vipWelcomeText;
  std::vector<eng::Ref<eng::Text>> slot;  // in wheel order
  std::vector<double> moneys;             // the slot amounts, ascending
  std::vector<float> slotAngles;          // degrees
  float speed = 0;                        // degrees per second
  bool spinOn = false;
  std::array<eng::Ref<eng::AudioSource>, 2> rulletSound;  // 0 the spin, 1 the landing

  // Adverts.
  int32_t dayCntAd = 0;
  int32_t maxCntAd = 0;
  int32_t adCashAmtAd = 0;
  std::string execAd;
  std::shared_ptr<platform::RewardedAd> rewardedAd;
  eng::TaskHandle rewardCoroutine;
  bool _isSuccess = false;

  ~FreeChip() override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Bound to the panel's controls.
  void OpenFreeChips();
  void ClosedFreeChips();
  void OnClickRoulette();
  void OnClickRouletteStart();
  void OnClickShowAd();
  void ClosedReward();

  eng::Task FreeChipInfo();
  eng::Task FreeGameExec();
  eng::Task FreeChipReg(std::string _freegCode, std::string _freeCashAmt);
  eng::Task RouletteSpin();
  eng::Task SpeedDown();
  eng::Task LoadRewardedAd();
  eng::Task SuccessReward();
  void InitializeAd();
  void RewardAd();

  // "S02" "06": remaining and allowed count.
  std::string CountText(int32_t dayCnt, int32_t maxCnt) const;
  // An amount's short form ("1.5K") and full form ("1.234.567").
  std::string Short(double amount) const;
  std::string Full(double amount) const;

 private:
  // How the server took the running spin.
  enum class SpinCredit { Waiting, Credited, Refused };

  void PlaceSlot(eng::RectTransform& r, float angle) const;
  void RefreshCounts();
  void SetRouletteButtons(bool on);
  void SetAdButtons(bool on);
  void TakeRouletteCredit(const RequestOutcome& outcome);
  void TakeAdCredit(const RequestOutcome& outcome);
  bool OnChosenSlot() const;
  void Land();
  void StopWithoutResult();
  void RefreshLobbyTopBar();
  // A spin or credit the server did not clearly answer: said so, the balance read again.
  void SayUnknown();
  ConfirmBox* Box();
  void Toast(const std::string& sheet, const std::string& element);

  SpinCredit spinCredit_ = SpinCredit::Waiting;
  std::shared_ptr<MainThreadHandoff> handoff_;
};

// The round clock: it counts the server's round time down on the frame clock, warns in the
// last seconds, closes the betting window and waits for the next round.
#include <cmath>

#include "app/confirm_box.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/tween_values.h"
#include "minigame/ladder_game.h"
#include "net/network_manager.h"

namespace {

constexpr eng::Color kGreen{0, 1, 0, 1};
constexpr eng::Color kYellow{1, 1, 0, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr int64_t kBettingCloses = 4000;  // ms before the round's end

}  // namespace

int32_t LadderGame::RemainingMs() const {
  return static_cast<int32_t>(mgEndGt - _mgClock);
}

void LadderGame::RestoreRoundStart() {
  if (confirmBox) confirmBox->ClosedConfirm();
  if (winBgGo) winBgGo->SetActive(false);
  for (auto* pair : {&winBox, &loseBomb}) {
    if ((*pair)[0]) (*pair)[0]->SetActive(true);
    if ((*pair)[1]) (*pair)[1]->SetActive(false);
  }
}

void LadderGame::StartWarningCycle() {
  eng::Image* bar = timeClockBar.get();
  eng::GameObject* body = bar ? bar->gameObject()->parent() : nullptr;
  if (!bar || !body) {
    _mgWarning = 0;
    return;
  }
  eng::Ref<LadderGame> self(this);
  eng::Ref<eng::Image> barRef(bar);
  eng::Ref<eng::GameObject> bodyRef(body);
  // Each step lasts half of the time left when it starts, so a cycle takes about three
  // quarters of the time left at its start.
  auto half = [self] {
    return self ? static_cast<float>(std::max(0, self->RemainingMs())) / 2000 : 0.0f;
  };

  warningColor_.Kill();
  warningColor_ = eng::tween::ColorTo(bar, kYellow, half());
  warningColor_.OnComplete([self, barRef, half] {
    if (self && barRef) self->warningColor_ = eng::tween::ColorTo(barRef.get(), kRed, half());
  });

  warningShake_.Kill();
  warningShake_ = eng::tween::PunchRotation(body, {0, 0, 10}, half(), 5, 1);
  warningShake_.OnComplete([self, bodyRef, barRef, half] {
    if (!self || !bodyRef) return;
    SoundManager::Instance()->StartClip("InGame/fx_Timer", false, 1);
    self->warningShake_ = eng::tween::PunchRotation(bodyRef.get(), {0, 0, 20}, half(), 8, 1);
    self->warningShake_.OnComplete([self, barRef] {
      if (!self) return;
      self->_mgWarning = 0;
      if (barRef) self->warningColor_ = eng::tween::ColorTo(barRef.get(), kGreen, 0.3f);
    });
  });
}

eng::Task LadderGame::MGTimeChk() {
  eng::Ref<LadderGame> self(this);
  NetworkManager* nm = NetworkManager::Instance();
  if (ladderHidePanel) ladderHidePanel->rect().localPosition = {0, -15, 0};
  SetSideTexts("0");
  ButtonActiveCheck(UserData::Instance()->cashAmt);
  SetInteractable(closeBt.get(), true);
  SetSideButtons(false);
  SetCountTexts("");
  _mgClock = 0;
  _mgWarning = 0;

  while (self && nm->isMGStart) {
    if (_mgClock == 0) {
      _mgClock = std::max(mgCurGt, mgStartGt);
      _isBettingTimes = true;
    }
    _mgClock += static_cast<int64_t>(engine().time().deltaTime() * 1000);
    const int32_t remaining = RemainingMs();
    if (countText) countText->text = std::to_string(remaining / 1000);
    const float fill = static_cast<float>(mgEndGt - _mgClock) / 30000.0f;
    if (timeBgBar) timeBgBar->setFillAmount(fill);
    if (timeClockBar) timeClockBar->setFillAmount(fill);
    if (allBetCount_L) allBetCount_L->text = Short(mgLBetCnt);
    if (allBetCash_L) allBetCash_L->text = Short(mgLBetAmt);
    if (allBetCount_R) allBetCount_R->text = Short(mgRBetCnt);
    if (allBetCash_R) allBetCash_R->text = Short(mgRBetAmt);

    if (remaining <= 15999 && _mgWarning == 0) _mgWarning = remaining / 1000;
    if (remaining <= 10999 && _mgWarning > 0) {
      _mgWarning = -1;
      StartWarningCycle();
    }

    if (_mgClock >= mgEndGt - kBettingCloses) {
      _isBettingTimes = false;
      ButtonActiveCheck(false);
      SetSideButtons(false);
    }

    if (_mgClock >= mgEndGt) {
      _mgClock = 0;
      // A round still playing at its end has its result to come: counting it again would
      // reopen its bets. Its result or the next round moves the clock on.
      const int64_t endedRound = mgCurGameNo;
      auto roundOver = [self, nm, endedRound] {
        return !self || !nm->isMGStart || self->mgGameStatus != "PLY" ||
               self->mgCurGameNo != endedRound;
      };
      co_await eng::WaitUntil(roundOver);
      if (!self || !nm->isMGStart) co_return;
      if (mgGameStatus == "NON")
        PanelReset();
      else if (mgGameStatus == "END" && timeBgBar)
        timeBgBar->setFillAmount(0);
      auto nextRound = [self, nm] {
        return !self || !nm->isMGStart || self->mgGameStatus == "PLY";
      };
      co_await eng::WaitUntil(nextRound);
      if (!self || !nm->isMGStart) co_return;
      MGHistory();
      ButtonActiveCheck(UserData::Instance()->cashAmt);
      SetInteractable(closeBt.get(), true);
      RestoreRoundStart();
    }
    co_await eng::NextFrame();
  }
}

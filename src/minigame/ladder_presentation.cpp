// What the ladder panel shows around a round: the ladder of the winning side, the veil, the
// result animation, the reset between rounds and the chip thrown after a bet.
#include <cmath>

#include "app/confirm_box.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/tween_values.h"
#include "minigame/ladder_game.h"

namespace {

eng::Vec3 Cross(eng::Vec3 a, eng::Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(eng::Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

constexpr float kChipLands = 30;  // units from the target

}  // namespace

void LadderGame::MGHistory() {
  if (!historyRect) return;
  // The two vectors run in parallel, and the shorter one sets the count so that no row points past
  // either: 10 numbers with 9 winners give 9 rows.
  historyRect->totalCount = static_cast<int>(std::min(mgGameNo.size(), mgWinGroup.size()));
  historyRect->RefreshCells();
}

void LadderGame::LadderStart(int32_t ladderNum) {
  // Stays true until PanelReset clears it, so each way out of this method has to end there.
  isRewardAnime = true;
  // Any other number has no clip, but it still goes through LadderWaitAnime with no delay, so the
  // round ends in a result or a reset as usual.
  if (ladderNum != 4 && ladderNum != 3) {
    StartCoroutine(LadderWaitAnime(0));
    return;
  }
  const std::string clipName = ladderNum == 4 ? "ladder_4" : "ladder_3";
  eng::AnimationClipPtr clip = ladderAnimState.Clip(clipName);
  if (ladderAnimator) ladderAnimator->SetTrigger(clip ? clip->name : clipName);
  Show(ladder3, ladderNum == 3);
  Show(ladder4, ladderNum == 4);
  StartCoroutine(LadderWaitAnime(clip ? clip->length : 0));
}

eng::Task LadderGame::LadderWaitAnime(float seconds) {
  co_await eng::WaitForSeconds(seconds);
  if (_isGroupSelect)
    co_await RewardAnime();
  else
    PanelReset();
}

eng::Task LadderGame::RewardAnime() {
  // Copied once so that the pictures, effects and waits below follow one outcome even if isWin
  // changes while this task is suspended.
  const bool won = isWin;
  eng::GameObject* closed = won ? winBox[0].get() : loseBomb[0].get();
  if (closed) {
    eng::Ref<eng::GameObject> ref(closed);
    eng::tween::PunchRotation(closed, {0, 0, 15}, 2, 2, 1).OnComplete([ref] {
      if (!ref) return;
      eng::tween::PunchRotation(ref.get(), {0, 0, 20}, 1.5f, 6, 1).OnComplete([ref] {
        if (ref) ref->SetActive(false);
      });
    });
  }
  // Covers both shakes above, 2 + 1.5 = 3.5 seconds, so the closed picture is gone when the other
  // one appears.
  co_await eng::WaitForSeconds(3.5);
  if (won) {
    Show(winBox[1], true);
    if (confirmBox) confirmBox->ResultSet("S02", "51", "", Short(tempRefund + myWinAmt));
  } else {
    if (loseEff) loseEff->Play();
    Show(loseBomb[1], true);
  }
  _isGroupSelect = false;
  Show(winBgGo, won);
  if (won && winBgEff) winBgEff->Play();
  if (won)
    co_await eng::WaitForSeconds(winEff ? winEff->main().duration : 0);
  else
    co_await eng::WaitForSeconds((loseEff ? loseEff->main().duration : 0) + 4);
  PanelReset();
}

eng::Task LadderGame::VeilClose() {
  SetSideButtons(false);
  SetCountTexts("");
  const eng::Vec3 target{-900, -15, 0};
  while (ladderHidePanel) {
    eng::Vec3& p = ladderHidePanel->rect().localPosition;
    // Each frame covers the share k of the distance left. At 0.05 seconds k is 0.5 and the first
    // step goes from 0 to -450; from 0.1 seconds on, the cap at 1 keeps a slow frame from
    // overshooting.
    const float k = std::min(1.0f, static_cast<float>(engine().time().deltaTime() * 10));
    p = p + (target - p) * k;
    // The steps shrink and may not reach -900 exactly, so 10 units short counts as closed. The
    // position is restored along with hiding the veil, ready for PanelReset to show it again.
    if (p.x <= -890) {
      p = {0, -15, 0};
      ladderHidePanel->SetActive(false);
      co_return;
    }
    co_await eng::NextFrame();
  }
}

eng::Task LadderGame::VeilThenReset() {
  // The next round waits as it does for a result animation, and the reset shows the veil
  // only once it has slid away.
  isRewardAnime = true;
  co_await VeilClose();
  PanelReset();
}

// LadderWaitAnime, RewardAnime and VeilThenReset all end here. It undoes what the round showed and
// clears isRewardAnime before MGReset runs.
void LadderGame::PanelReset() {
  SetInteractable(closeBt.get(), true);
  Show(ladder3, false);
  Show(ladder4, false);
  Show(ladderHidePanel, true);
  if (myCashAmt > 0 && myCashCountTxt) myCashCountTxt->text = Short(UserData::Instance()->cashAmt);
  SetSideTexts("0");
  if (timeClockBar)
    if (eng::GameObject* body = timeClockBar->gameObject()->parent()) body->rect().resetRotation();
  isRewardAnime = false;
  MGReset();
  MGHistory();
}

void LadderGame::CoinThrowing() {
  // Played before the checks, so the sound is heard even when the chip or its target is missing
  // and nothing flies.
  SoundManager::Instance()->CommonCashFX();
  eng::GameObject* area = _group == "L" ? redPos.get() : bluePos.get();
  if (!betChipGo || !area) return;
  StartCoroutine(ThrowingChip(betChipGo->rect().localPosition, area->rect().localPosition));
}

eng::Task LadderGame::ThrowingChip(eng::Vec3 start, eng::Vec3 end) {
  eng::Ref<eng::GameObject> chip = betChipGo;
  // One chip flies at a time.
  if (!chip || chip->activeSelf()) co_return;
  chip->rect().localPosition = start;
  chip->SetActive(true);
  _chipStartPos = start;
  _chipEndPos = end;
  // The arc meets the target at t = 1; a chip never flies past it.
  while (chip && Length(chip->rect().localPosition - _chipEndPos) > kChipLands && _chipObjT < 1) {
    // _chipObjT adds up seconds, so a flight takes about one second at most and ends earlier once
    // the chip is within kChipLands.
    _chipObjT += static_cast<float>(engine().time().deltaTime());
    chip->rect().localPosition = moveChipVec(_chipStartPos, _chipEndPos, _chipObjAngles, _chipObjT);
    co_await eng::NextFrame();
  }
  SoundManager::Instance()->StartClip("InGame/fx_chip", false, 1);
  // Back to 0 for the next throw; left at 1 or more, the loop above would end at once and the chip
  // would not fly.
  _chipObjT = 0;
  _chipStartPos = {};
  _chipEndPos = {};
  if (chip) chip->SetActive(false);
}

// A point on the straight line from s to e, moved off it by a parabola that is 0 at both ends and
// h in the middle. At t = 0.25, p is -0.5 and the offset is 0.75 * h.
eng::Vec3 LadderGame::moveChipVec(eng::Vec3 s, eng::Vec3 e, float h, float t) {
  const float p = 2 * t - 1;
  const float rise = (1 - p * p) * h;
  const eng::Vec3 d = e - s;
  eng::Vec3 point = s + d * t;
  // On a level throw d and l below would be parallel and their cross product would vanish, so the
  // offset is simply added to y.
  if (std::fabs(s.y - e.y) < 0.1f) {
    point.y += rise;
    return point;
  }
  // l is the level part of d, so u lies in the upright plane through both points, at a right angle
  // to the line between them.
  const eng::Vec3 l = e - eng::Vec3{s.x, e.y, s.z};
  const eng::Vec3 u = Cross(Cross(d, l), d);
  const float len = Length(u);
  // A purely vertical throw has no level part, which makes u zero; the chip then follows the
  // straight line instead of dividing by zero.
  if (len == 0) return point;
  return point + u * (rise / len);
}

// The turn timer drawn on the seats: a ring and its background that fill over the time left,
// a needle that goes round with them, colours that turn red, and the time-out bet.
#include <algorithm>

#include "app/sound_manager.h"
#include "engine/engine.h"
#include "engine/tween_values.h"
#include "net/network_manager.h"
#include "table/game_manager.h"

namespace {

constexpr eng::Color kRingColor{1, 1, 1, 0.5f};
constexpr eng::Color kNeedleColor{1, 1, 1, 1};
constexpr eng::Color kBgColor{5 / 255.0f, 1, 58 / 255.0f, 1};
constexpr eng::Color kRingRed{1, 0, 0, 0.5f};
constexpr eng::Color kRed{1, 0, 0, 1};
// Fraction of the turn after which the sound starts: in a 20 second turn, once 14 seconds have
// passed.
constexpr float kSoundAtFill = 0.7f;

// Plain pointers for use within one frame; TimerAnime wraps them in references before it waits.
// Any of them may be null.
struct TimerParts {
  eng::Image* ring = nullptr;
  eng::Image* needle = nullptr;
  eng::Image* bg = nullptr;
};

// The needle is the ring's first child, so a seat without a ring has no needle either.
TimerParts PartsOf(PlayerData* seat) {
  TimerParts t;
  if (!seat) return t;
  t.ring = seat->timerImg.get();
  if (t.ring)
    if (eng::GameObject* n = t.ring->gameObject()->GetChild(0))
      t.needle = n->GetComponent<eng::Image>();
  if (seat->timerBgGo) t.bg = seat->timerBgGo->GetComponent<eng::Image>();
  return t;
}

void ResetColours(const TimerParts& t) {
  if (t.ring) t.ring->color = kRingColor;
  if (t.needle) t.needle->color = kNeedleColor;
  if (t.bg) t.bg->color = kBgColor;
}

// To its normal colour over `first` seconds, then to `red` over `second` seconds.
eng::Tween NormalThenRed(eng::Engine& e, eng::Image* img, eng::Color normal, eng::Color red,
                         float first, float second) {
  // A missing image yields an empty tween, so callers need not test their parts.
  if (!img) return {};
  eng::Sequence s = eng::tween::MakeSequence(e);
  s.Append(eng::tween::ColorTo(img, normal, first)).Append(eng::tween::ColorTo(img, red, second));
  return s;
}

}  // namespace

// One turn timer runs at a time. The old coroutine is stopped first, or it could go on filling its
// seat and place a time-out bet for a turn that has passed.
void GameManager::StartTimer(int _idx, float _time) {
  StopCoroutine(startTimerCor);
  startTimerCor = StartCoroutine(TimerAnime(_idx, _time));
}

// Clears every seat's timer, fills the ring of seat _idx over _time seconds, then acts on the
// time-out. The local player's own turn places a bet; another player's turn may report one for him
// through SubBetting.
eng::Task GameManager::TimerAnime(int _idx, float _time) {
  eng::Ref<GameManager> self(this);
  co_await EndAllTimer();
  // EndAllTimer waits a frame, during which the table may have been destroyed.
  if (!self) co_return;
  PlayerData* seat = Seat(_idx);
  const TimerParts parts = PartsOf(seat);
  if (!seat || !parts.ring) co_return;
  parts.ring->gameObject()->SetActive(true);
  if (seat->timerBgGo) seat->timerBgGo->SetActive(true);
  if (_timerColorTween || _timerChildColorTween || _timerBgColorTween) {
    _timerColorTween.Kill();
    _timerChildColorTween.Kill();
    _timerBgColorTween.Kill();
    ResetColours(parts);
  }
  // A turn already over when it reaches the table times out at once.
  const float t = std::max(_time, 0.0f);
  // The normal colour holds for the first half and fades to red over the second, so a 10 second
  // turn starts to redden at 5.
  const float half = t * 0.5f;
  _timerColorTween = NormalThenRed(engine(), parts.ring, kRingColor, kRingRed, half, half);
  _timerChildColorTween = NormalThenRed(engine(), parts.needle, kNeedleColor, kRingRed, half, half);
  _timerBgColorTween = NormalThenRed(engine(), parts.bg, kBgColor, kRed, half, half);

  eng::Ref<eng::Image> ring(parts.ring);
  eng::Ref<eng::Image> needle(parts.needle);
  eng::Ref<eng::GameObject> bg(seat->timerBgGo);
  double elapsed = 0;
  while (true) {
    if (!self) co_return;
    // This is how a turn is cut short from outside: EndTimer hides the ring, and the loop sees
    // that on its next pass and leaves without a time-out bet.
    if (!ring || !ring->gameObject()->activeSelf()) {
      EndTimer(_idx);
      co_return;
    }
    // Tested before time is added, so the full ring stays on screen for a frame before the
    // time-out runs.
    if (ring->fillAmount() >= 1) break;
    elapsed += engine().time().deltaTime();
    // A zero time would divide by zero and counts as full instead. With 10 seconds and 2.5 gone,
    // fill is 0.25 and the needle stands at -90 degrees.
    const float fill = t > 0 ? static_cast<float>(std::min(elapsed / t, 1.0)) : 1.0f;
    ring->setFillAmount(fill);
    if (bg)
      if (auto* bgImg = bg->GetComponent<eng::Image>()) bgImg->setFillAmount(fill);
    if (needle) needle->gameObject()->rect().setLocalEulerAngles({0, 0, fill * -360.0f});
    // The flag lets the sound start once per turn; EndAllTimer clears it for the next one.
    if (fill > kSoundAtFill && isMyTurn && !isPlayTimerSound) {
      isPlayTimerSound = true;
      SoundManager::Instance()->StartClip("InGame/fx_Timer", false);
    }
    co_await eng::NextFrame();
  }

  // Time is up.
  seat->isTimeOut = true;
  if (isMyTurn) {
    if (!IsMySeated()) co_return;
    // Folds if there is still something to call, otherwise sends "CAL". The local player sits in
    // display seat 0, hence the index below.
    Betting(CallDiff() > 0 ? "FOL" : "CAL");
    EndTimer(0);
    co_return;
  }
  // A turn that has passed to nobody (0, which the empty seats hold) names no bettor.
  int bettor = -1;
  // Searches by session for the player whose turn it is now, who need not be the one in _idx.
  for (int i = 0; i < size && bettor < 0; ++i)
    if (PlayerData* s = Seat(i); s && s->sessionId > 0 && s->sessionId == curBetPlayer) bettor = i;
  if (bettor < 0) co_return;
  PlayerData* timedOut = Seat(bettor);
  PlayerData* me = Seat(0);
  // Only a seated player who has neither folded nor gone all-in reports for the one who timed out.
  if (IsMySeated() && me->playerBetStatus != "FOL" && me->playerBetStatus != "ALL") {
    std::string status;
    if (preBetStatus == "CAL" || preBetStatus == "RAI" || preBetStatus == "ALL") {
      status = "FOL";
    } else {
      // Without a bet to answer the timed-out player checks; behind the table's highest
      // live total he folds.
      double highest = NetworkManager::Instance()->GetCallAmt();
      // With a call amount of 100 and an own total of 250, a timed-out player at 250 checks and
      // one at 100 folds.
      if (me->playerType == "PLY") highest = std::max(highest, me->playerTotalBetAmt);
      status = highest > timedOut->playerTotalBetAmt ? "FOL" : "CHE";
    }
    SubBetting(timedOut->sessionId, status);
  }
  EndTimer(bettor);
}

// Puts one seat's timer back to its resting state; calling it again changes nothing.
void GameManager::EndTimer(int _idx) {
  PlayerData* seat = Seat(_idx);
  if (!seat) return;
  seat->isTimeOut = false;
  const TimerParts parts = PartsOf(seat);
  if (parts.ring) {
    parts.ring->gameObject()->SetActive(false);
    // TimerAnime takes a full ring as time up, so a fill left at 1 would end this seat's next turn
    // at once.
    parts.ring->setFillAmount(0);
  }
  if (seat->timerBgGo) seat->timerBgGo->SetActive(false);
  ResetColours(parts);
  if (parts.bg) parts.bg->setFillAmount(0);
}

eng::Task GameManager::EndAllTimer() {
  isPlayTimerSound = false;
  isEndAllTimer = true;
  // The tweens are killed before the seats are reset, since a live one would paint over the
  // colours EndTimer restores.
  _timerColorTween.Kill();
  _timerChildColorTween.Kill();
  _timerBgColorTween.Kill();
  for (int i = 0; i < size; ++i) EndTimer(i);
  isEndAllTimer = false;
  co_await eng::NextFrame();
}

// Recolours seat i over the time left without touching its fill. The split is 30 to 70: with 10
// seconds the normal colour holds for 3 and the fade to red takes 7. A negative time counts as 0.
void GameManager::TimerSetAtLast(int i, float _waitTime) {
  const TimerParts parts = PartsOf(Seat(i));
  if (_timerColorTween || _timerChildColorTween || _timerBgColorTween) {
    _timerColorTween.Kill();
    _timerChildColorTween.Kill();
    _timerBgColorTween.Kill();
    ResetColours(parts);
  }
  const float w = std::max(_waitTime, 0.0f);
  NormalThenRed(engine(), parts.ring, kRingColor, kRingRed, w * 0.3f, w * 0.7f);
  NormalThenRed(engine(), parts.needle, kNeedleColor, kRed, w * 0.3f, w * 0.7f);
  NormalThenRed(engine(), parts.bg, kBgColor, kRed, w * 0.3f, w * 0.7f);
}

// The last stage of a rejoined hand: the arrangement countdown and the submission.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/language_manager.h"
#include "app/user_data.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/tween_values.h"
#include "net/api_reply.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/table_rebuild.h"
#include "table/handlers/table_tasks.h"
#include "table/player_data.h"
#include "table/tiles.h"

namespace {

// The same grey that PlayerData::SetFold puts on the face-down tiles.
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// A stage that began less than this long ago (device clock) is submitted at once.
constexpr int32_t kCountdownAfterMs = 4000;
// The full length of the countdown; RebuildArrangement takes off the part the server says has
// already run.
constexpr double kCountdownSeconds = 5;
constexpr float kSwapSeconds = 0.2f;

void PlayShuffle(PlayerData& seat) {
  if (UserData::Instance()->fxYN != "Y") return;
  // The seat's own audio source comes first, the table's when the seat has none; with neither, the
  // swap is silent.
  auto* audio = seat.gameObject()->GetComponent<eng::AudioSource>();
  if (!audio && seat.gameManager)
    audio = seat.gameManager->gameObject()->GetComponent<eng::AudioSource>();
  if (audio) audio->PlayOneShot(eng::LoadAudioClip(seat.engine(), "Sounds/InGame/fx_card_shuffle"));
}

// Arrangement slots a and b trade tiles; the two tile objects slide to each other's place.
void SwapSlots(PlayerData& seat, int a, int b) {
  eng::GameObject* ga = seat.cardData[a] ? seat.cardData[a]->gameObject() : nullptr;
  eng::GameObject* gb = seat.cardData[b] ? seat.cardData[b]->gameObject() : nullptr;
  // The slots trade even when a tile object is missing: the arrangement must be right, and only
  // the slide can be dropped.
  std::swap(seat.cardData[a], seat.cardData[b]);
  if (!ga || !gb) return;
  // Both places are read before either tile moves, so that each one heads for where the other
  // stood.
  const eng::Vec3 pa = ga->rect().localPosition;
  const eng::Vec3 pb = gb->rect().localPosition;
  eng::tween::LocalMoveTo(ga, pb, kSwapSeconds);
  eng::tween::LocalMoveTo(gb, pa, kSwapSeconds);
}

// The timer rings of the players still arranging, run over `length` seconds.
void StartRings(GameManager& gm, float length) {
  for (int i = 0; i < gm.size; ++i) {
    PlayerData* seat = gm.Seat(i);
    if (!seat || seat->sessionId <= 0 || seat->playerType != "PLY" ||
        seat->playerBetStatus == "FOL")
      continue;
    eng::Image* ring = seat->timerImg.get();
    auto* bg = seat->timerBgGo ? seat->timerBgGo->GetComponent<eng::Image>() : nullptr;
    if (ring) {
      ring->gameObject()->SetActive(true);
      ring->setFillAmount(0);
      eng::tween::FillTo(ring, 1, length);
      // The needle makes one full turn in the time the ring takes to fill. Its rotation is reset
      // first because the turn is added to whatever angle it starts from.
      if (eng::GameObject* needle = ring->gameObject()->GetChild(0)) {
        needle->rect().resetRotation();
        eng::tween::RotateTo(needle, {0, 0, -360}, length, eng::RotateMode::LocalAxisAdd);
      }
    }
    if (seat->timerBgGo) seat->timerBgGo->SetActive(true);
    if (bg) {
      bg->setFillAmount(0);
      eng::tween::FillTo(bg, 1, length);
    }
    gm.TimerSetAtLast(i, length);
  }
}

// The countdown panel goes when its countdown ends in any way, a stopped rebuild's included.
struct CountdownPanel {
  eng::Ref<eng::GameObject> panel;
  ~CountdownPanel() {
    if (panel) panel->SetActive(false);
  }
};

// The countdown panel, counting whole seconds down until `length` has passed.
eng::Task Countdown(eng::Ref<GameManager> gm, float length) {
  // Held from before the panel is shown, so that its destructor hides the panel even when the task
  // is stopped in the middle of a frame wait.
  const CountdownPanel shown{gm->fmGo.get()};
  if (gm->fmGo) {
    gm->fmGo->SetActive(true);
    if (UserData::Instance()->fxYN == "Y")
      if (eng::GameObject* sound = gm->fmGo->GetChild(2))
        if (auto* audio = sound->GetComponent<eng::AudioSource>()) audio->Play();
  }
  if (gm->fmTitle) gm->fmTitle->text = LanguageManager::Instance()->LocalLanguage("S02", "141");
  const double start = gm->engine().time().time();
  // The table can go during any frame wait, so the reference is tested before each pass touches
  // it.
  while (gm) {
    const double remaining = length - (gm->engine().time().time() - start);
    if (remaining <= 0) {
      if (gm->fmGo) gm->fmGo->SetActive(false);
      co_return;
    }
    // The fraction is cut off and one added, so 3.2 seconds left reads 4 and 0.3 reads 1; the
    // panel is gone before a 0 could show.
    if (gm->fmTimeCnt) gm->fmTimeCnt->text = std::to_string(static_cast<int>(remaining) + 1);
    co_await eng::NextFrame();
  }
}

}  // namespace

namespace tablehandler {

// Works in two halves: a stage old enough first gets its fold state, rings and countdown, and
// then, in either case, the tiles are put in order and submitted. The table is tested again after
// each wait, since it can go while this task is suspended.
eng::Task RebuildArrangement(eng::Ref<GameManager> gm, nlohmann::json p) {
  gm->preEndTime = jsonread::Int64(p, "stageEndTime");
  gm->preEndCurTime = jsonread::Int64(p, "stageEndCurTime");
  const int32_t elapsed =
      static_cast<int32_t>(gm->engine().wallClock().utcMillis() - gm->preEndTime);
  if (elapsed >= kCountdownAfterMs) {
    // The time already used comes from the server's own two stamps, so a device clock that is off
    // does not change the length. Stamps 1500 ms apart give 1.5 and leave 3.5 seconds; a second
    // stamp that is not later than the first gives 0 and the full 5.
    const double serverElapsed =
        gm->preEndCurTime > gm->preEndTime ? (gm->preEndCurTime - gm->preEndTime) / 1000.0 : 0;
    const float length = static_cast<float>(kCountdownSeconds - serverElapsed);
    if (PlayerData* me = gm->Seat(0)) {
      const int64_t mySession = UserData::Instance()->sessionId;
      // The local player's entry is found by session id, not by position. When no entry with a bet
      // matches, the seat keeps the bet status it had.
      for (const nlohmann::json& e : jsonread::Array(p, "player")) {
        const nlohmann::json* bet = jsonread::Find(e, "bet");
        if (!e.is_object() || jsonread::Int64(e, "sessionId") != mySession || !bet ||
            !bet->is_object())
          continue;
        me->playerBetStatus = jsonread::String(*bet, "betStatus");
        break;
      }
      // The face images are greyed here and the face-down ones by SetFold, so the fold shows
      // whichever set is visible.
      if (me->playerBetStatus == "FOL") {
        if (me->userImg) me->userImg->color = kGrey;
        for (int j = 0; j < 4; ++j)
          if (eng::Image* img = me->CardImage(j)) img->color = kGrey;
        me->SetFold();
      }
    }
    // Past 5 seconds the length is negative: the rings are held at 0, and Countdown ends on its
    // first pass.
    StartRings(*gm, std::max(length, 0.0f));
    // The step runs on the table and stops with this task, so no countdown is left behind when the
    // rebuild is stopped.
    OwnedStep countdown(gm.get(), Countdown(gm, length));
    co_await countdown.handle();
    if (!gm) co_return;
  }

  // Needed again here, because the fold status may have been set by the branch above or have
  // changed during the countdown.
  PlayerData* me = gm->Seat(0);
  if (!me || me->playerBetStatus == "FOL") co_return;  // a folded player submits nothing
  eng::Ref<PlayerData> seat(me);
  // Reads as not animating once the table is gone, so the wait ends and the test after it can
  // leave.
  auto animating = [gm] { return gm && gm->isPlayAnime; };
  co_await eng::WaitWhile(animating);
  if (!gm || !seat) co_return;
  // Taken only after the wait above, because that wait looks at the same flag.
  HeldFlag<GameManager> moving(gm, &GameManager::isPlayAnime);
  if (auto* b = seat->cardGo ? seat->cardGo->GetComponent<eng::Button>() : nullptr)
    b->interactable = false;
  // A left value of 3 against a right value of 8 makes the pairs trade places; equal values stay
  // as they are.
  if (seat->leftSum < seat->rightSum) {
    // The higher pair goes to the left before the tiles are handed in.
    SwapSlots(*seat, 0, 2);
    // Slot 0 trades with 2 and 1 with 3, so the two tiles of a pair stay together and in their
    // order.
    SwapSlots(*seat, 1, 3);
    PlayShuffle(*seat);
    // Longer than the 0.2 second slide, so the pair values are worked out again once the tiles
    // have arrived.
    co_await eng::WaitForSeconds(0.4);
    if (!gm || !seat) co_return;
    seat->SumCardNum();
    co_await eng::WaitForSeconds(0.2);
    if (!gm) co_return;
  }
  // Let go by hand and not at the end of the scope, so that the flag is already released in the
  // frame before the submission.
  moving.Release();
  co_await eng::NextFrame();
  if (gm) SubMissionCard(*gm);
}

}  // namespace tablehandler

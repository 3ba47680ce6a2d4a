// Table event 1035: the arrangement countdown on the table and on every playing seat's ring,
// then the local player's tiles put higher pair first and submitted.
#include <algorithm>
#include <string>
#include <utility>

#include "app/language_manager.h"
#include "app/user_data.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/tween_values.h"
#include "net/api_reply.h"
#include "table/card_data.h"
#include "table/chip_betting.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/stage_end.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"
#include "table/tiles.h"

namespace {

using tablehandler::RunOn;
using tablehandler::Table;

// Full length of the countdown; the time that passed on the server before the event was sent is
// taken off it.
constexpr double kArrangeSeconds = 5;
constexpr float kPairSwapSeconds = 0.2f;
constexpr double kPairSwapPause = 0.4;
constexpr double kAfterSumPause = 0.2;

// Seconds of the countdown left when the event was sent, by the server's clock only.
double CountdownSeconds(int64_t preEndTime, int64_t preEndCurTime) {
  // Both times are in milliseconds. With an end time of 10000 and a current time of 12000, 2
  // seconds are gone and 3 remain. A current time that is not later gives the full 5. After more
  // than 5 seconds the result is negative, which StartRing raises to 0 and the loop in PreEnd
  // takes as already over.
  if (preEndCurTime <= preEndTime) return kArrangeSeconds;
  return kArrangeSeconds - static_cast<double>(preEndCurTime - preEndTime) / 1000.0;
}

// A playing seat's ring runs from empty to full over the countdown.
void StartRing(GameManager& gm, int idx, PlayerData& seat, double w) {
  const float seconds = static_cast<float>(std::max(w, 0.0));
  if (eng::Image* ring = seat.timerImg.get()) {
    ring->gameObject()->SetActive(true);
    ring->setFillAmount(0);
    eng::tween::FillTo(ring, 1, seconds).SetEase(eng::Ease::Linear);
    // The turn of -360 degrees is added to the needle's present rotation, so the rotation is reset
    // first; otherwise a needle stopped midway by an earlier countdown would start from there.
    if (eng::GameObject* needle = ring->gameObject()->GetChild(0)) {
      needle->rect().resetRotation();
      eng::tween::RotateTo(needle, {0, 0, -360}, seconds, eng::RotateMode::LocalAxisAdd)
          .SetEase(eng::Ease::Linear);
    }
  }
  if (eng::GameObject* bg = seat.timerBgGo.get()) {
    bg->SetActive(true);
    if (auto* fill = bg->GetComponent<eng::Image>()) {
      fill->setFillAmount(0);
      eng::tween::FillTo(fill, 1, seconds).SetEase(eng::Ease::Linear);
    }
  }
  gm.TimerSetAtLast(idx, seconds);
}

void TilesTappable(PlayerData& seat, bool on) {
  if (!seat.cardGo) return;
  if (auto* button = seat.cardGo->GetComponent<eng::Button>()) button->interactable = on;
}

// The higher pair goes in front: slots 0 and 2, then 1 and 3, change places.
void SwapPairs(PlayerData& me) {
  // The first pass exchanges slots 0 and 2, the second 1 and 3, so each pair keeps its inner
  // order: tiles A B C D become C D A B.
  for (int a : {0, 1}) {
    const int b = a + 2;
    std::swap(me.cardData[a], me.cardData[b]);
    CardData* x = me.cardData[a].get();
    CardData* y = me.cardData[b].get();
    if (!x || !y) continue;
    // Both positions are read before either move starts, so each tile heads for the place the
    // other one really held. If one of the two tiles is missing, the slots are still exchanged but
    // nothing slides.
    const eng::Vec3 xAt = x->gameObject()->rect().localPosition;
    const eng::Vec3 yAt = y->gameObject()->rect().localPosition;
    eng::tween::LocalMoveTo(x->gameObject(), yAt, kPairSwapSeconds);
    eng::tween::LocalMoveTo(y->gameObject(), xAt, kPairSwapSeconds);
  }
  if (UserData::Instance()->fxYN != "Y") return;
  if (auto* audio = me.gameObject()->GetComponent<eng::AudioSource>())
    audio->PlayOneShot(eng::LoadAudioClip(me.engine(), "Sounds/InGame/fx_card_shuffle"));
}

// Puts the local player's higher pair in front and sends his arrangement.
eng::Task SubmitArrangement(eng::Ref<GameManager> gm) {
  // The lambda holds its own reference and also ends the wait when the table is gone, hence the
  // check straight after it.
  auto animating = [gm] { return gm && gm->isPlayAnime; };
  co_await eng::WaitWhile(animating);
  if (!gm) co_return;
  eng::Ref<PlayerData> me = gm->Seat(0);
  if (!me) co_return;
  // Taken only after the wait above has seen the flag clear, then held over the swap and both
  // pauses, so that other code reading isPlayAnime sees the tiles as moving.
  tablehandler::HeldFlag<GameManager> moving(gm, &GameManager::isPlayAnime);
  TilesTappable(*me, false);
  // Sums of 3 on the left and 8 on the right cause a swap; equal sums leave the tiles as they lie
  // and go straight to the submission.
  if (me->leftSum < me->rightSum) {
    SwapPairs(*me);
    co_await eng::WaitForSeconds(kPairSwapPause);
    if (!gm || !me) co_return;
    me->SumCardNum();
    co_await eng::WaitForSeconds(kAfterSumPause);
    if (!gm) co_return;
  }
  // Given up before the submission, so that SubMissionCard does not run with this animation still
  // flagged.
  moving.Release();
  SubMissionCard(*gm);
}

eng::Task PreEnd(int32_t _code, std::string _parameter) {
  // Taken before the first wait, so the later TableFor(frame) checks refer to the moment the event
  // arrived and not to the moment a wait ended.
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1035 || _parameter.empty()) co_return;
  co_await tablehandler::WaitForTable();
  eng::Ref<GameManager> gm = tablehandler::TableFor(frame);
  co_await tablehandler::WaitForStageTurn(gm);
  if (!gm || !tablehandler::TableFor(frame)) co_return;

  // Stays set through the countdown and the submission. The early returns below happen only when
  // the table is gone, so none of them leaves a living table with the flag set.
  gm->isStageChange = true;
  co_await RunOn(gm.get(), gm->EndAllTimer());
  if (!gm) co_return;
  if (gm->isReservation) {
    gm->preRsvStatus = "NON";
    gm->isReservation = false;
  }
  gm->DeActiveBettingState();
  gm->DeActiveBetStatusTxt();
  if (gm->bettingBtGo) gm->bettingBtGo->SetActive(false);
  gm->preBetStatus = "";
  gm->raiseCnt = 0;
  gm->waitTimeforSTE = 0;

  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  // A field absent from the event keeps the table's present value, which is passed as the default.
  gm->roomNo = jsonread::String(p, "roomNo", gm->roomNo);
  gm->gameNo = jsonread::String(p, "gameNo", gm->gameNo);
  gm->stage = jsonread::String(p, "stage", gm->stage);
  gm->preEndTime = jsonread::Int64(p, "stageEndTime");
  gm->preEndCurTime = jsonread::Int64(p, "stageEndCurTime");
  const double w = CountdownSeconds(gm->preEndTime, gm->preEndCurTime);

  co_await RunOn(gm.get(), gm->EndAllTimer());
  if (!gm) co_return;
  // The list only decides whether rings start at all; which seats get one is read from the table
  // itself. A folded player loses his bet status display but gets no ring.
  if (!jsonread::Array(p, "player").empty())
    for (int i = 0; i < gm->size; ++i) {
      PlayerData* seat = gm->Seat(i);
      if (!seat || seat->sessionId <= 0 || seat->playerType != "PLY") continue;
      if (seat->playerBetStatusGo) seat->playerBetStatusGo->SetActive(false);
      if (seat->playerBetStatus != "FOL") StartRing(*gm, i, *seat, w);
    }

  if (eng::GameObject* panel = gm->fmGo.get()) {
    panel->SetActive(true);
    if (UserData::Instance()->fxYN == "Y")
      if (eng::GameObject* sound = panel->GetChild(2))
        if (auto* audio = sound->GetComponent<eng::AudioSource>()) audio->Play();
  }
  if (gm->fmTitle) gm->fmTitle->text = LanguageManager::Instance()->LocalLanguage("S02", "141");

  double elapsed = 0;
  for (;;) {
    elapsed += gm->engine().time().deltaTime();
    gm->waitTimeforSTE = static_cast<float>(elapsed);
    const double left = w - elapsed;
    if (left <= 0) break;
    // The whole part plus one is shown: 2.98 seconds left reads 3 and 0.4 reads 1, so the text
    // never shows 0.
    if (gm->fmTimeCnt) gm->fmTimeCnt->text = std::to_string(static_cast<int>(left) + 1);
    co_await eng::NextFrame();
    if (!gm) co_return;
  }

  if (gm->fmGo) gm->fmGo->SetActive(false);
  if (ChipBetting* chips = ChipBetting::instance.get()) chips->EndGame();
  gm->waitTimeforSTE = 0;

  // After a reconnection the rebuild submits the arrangement for this stage itself.
  const PlayerData* me = gm->Seat(0);
  // The table is looked up again because the countdown may have outlasted the one the event was
  // meant for.
  if (tablehandler::TableFor(frame) && gm->IsMySeated() && me->playerType == "PLY" &&
      me->playerBetStatus != "FOL")
    co_await SubmitArrangement(gm);
  if (gm) gm->isStageChange = false;
}

}  // namespace

eng::Task GamePreEnd(int32_t _code, std::string _parameter) {
  // Lives in this outer coroutine, so it stays in place until PreEnd has finished, whichever of
  // its returns is taken.
  const tablehandler::StageGate gate;
  co_await PreEnd(_code, std::move(_parameter));
}

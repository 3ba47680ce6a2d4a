// The seat arrays of the two layouts, the seat moves and the seat styles.
#include <algorithm>

#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/tween_values.h"
#include "table/game_manager.h"
#include "table/table_links.h"

namespace {

eng::Vec3 Slot(const eng::Vec2& p) {
  return {p.x, p.y, 0};
}

void SetAlpha(eng::Image* img, float a) {
  if (img) img->color.a = a;
}

}  // namespace

// Rebuilds the two parallel seat arrays from the layout that fits size. It has to run before Seat,
// and whatever goes through it, can return a seat.
void GameManager::ActiveChair() {
  chairPlayers.clear();
  chairPlayersImg.clear();
  // Only a size of exactly 5 uses the five-seat layout. A size of 3 takes the first three seats of
  // the other layout, and 9 is cut to its 7.
  const bool five = size == 5;
  // A size from the server beyond the layout's seat objects builds only the seats there are.
  const int count = std::clamp<int>(size, 0, five ? 5 : 7);
  for (int j = 0; j < count; ++j) {
    eng::GameObject* seatGo = five ? chair5Go[j].get() : chair7Go[j].get();
    PlayerData* seat = seatGo ? seatGo->GetComponent<PlayerData>() : nullptr;
    if (seat) {
      seatGo->rect().localPosition = Slot(five ? chair5Position[j] : chair7Position[j]);
      seatGo->SetActive(true);
      seat->gameManager = this;
      seat->playerChairIdx = j;
    }
    // A missing seat is stored as null rather than left out, so that index j means the same
    // display seat in both arrays.
    chairPlayers.emplace_back(seat);
    chairPlayersImg.push_back(seat && seat->userImg ? seat->userImg->sprite : nullptr);
  }
  if (auto* particles = LinkInScene<TableParticles>(engine(), particleManager))
    particles->ParticleManagerInit();
}

// Gives null for an index out of range as well as for a missing seat, so loops may run up to size
// even when fewer seats were built.
PlayerData* GameManager::Seat(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(chairPlayers.size())) return nullptr;
  return chairPlayers[idx].get();
}

// The local player, when seated, is shown in display seat 0. A true result also guarantees that
// Seat(0) is not null.
bool GameManager::IsMySeated() const {
  PlayerData* me = Seat(0);
  return me && me->sessionId == UserData::Instance()->sessionId;
}

// Turns a display seat into the server's numbering by adding the local player's own index. With
// size 7 and own index 5, display seat 0 is 5 and display seat 3 is (3 + 5) % 7 = 1. A spectator's
// view is not rotated, so the number comes back unchanged.
int GameManager::ServerSeatOf(int displaySeat) const {
  if (!IsMySeated() || size <= 0) return displaySeat;
  const int own = Seat(0)->playerIndex;
  if (own < 0 || own >= size) return displaySeat;
  return (displaySeat + own) % size;
}

eng::Task GameManager::MoveChairPosition(int _idx) {
  PlayerData* seat = Seat(_idx);
  if (seat) {
    const eng::Vec2 slot =
        chairPlayers.size() == 5 ? chair5Position[_idx % 5] : chair7Position[_idx % 7];
    eng::Ref<GameManager> self(this);
    eng::Ref<PlayerData> seatRef(seat);
    eng::tween::LocalMoveTo(seat->gameObject(), Slot(slot), kChairSeconds)
        .OnComplete([self, seatRef] {
          // The tween ends later, when the table or the seat may be gone, so both references are
          // tested again.
          if (!self || !seatRef || !seatRef->isUser) return;
          if (auto* view = LinkInScene<SeatView>(self->engine(), self->seatView))
            view->SettingChair(*seatRef);
        });
  }
  co_await eng::WaitForSeconds(kChairSeconds);
}

// Draws all seats to the local origin at the same time. The tweens and restyling run side by side,
// so one wait covers them all.
eng::Task GameManager::ResetChairPosition() {
  for (int i = 0; i < static_cast<int>(chairPlayers.size()); ++i) {
    PlayerData* seat = Seat(i);
    if (!seat) continue;
    StartCoroutine(ChairAnimationCor(i));
    eng::tween::LocalMoveTo(seat->gameObject(), {0, 0, 0}, kChairSeconds);
  }
  co_await eng::WaitForSeconds(kChairSeconds);
}

// Gathers the seats in the middle, then spreads them to their slots, taking twice kChairSeconds in
// all. The first step must be awaited, or two tweens would pull the same seat in different
// directions.
eng::Task GameManager::StandUpChair() {
  co_await ResetChairPosition();
  const bool five = chairPlayers.size() == 5;
  for (int i = 0; i < static_cast<int>(chairPlayers.size()); ++i) {
    PlayerData* seat = Seat(i);
    if (!seat) continue;
    StartCoroutine(ChairAnimationCor(i));
    eng::tween::LocalMoveTo(seat->gameObject(),
                            Slot(five ? chair5Position[i % 5] : chair7Position[i % 7]),
                            kChairSeconds);
  }
  co_await eng::WaitForSeconds(kChairSeconds);
}

// Restyles one seat, or every seat when _idx is -1, then waits for the scaling to finish. The full
// pass goes further: it also enlarges the bet status of seats other than 0 and shows folded
// players' pictures again.
eng::Task GameManager::ChairAnimationCor(int _idx) {
  const int64_t mySession = UserData::Instance()->sessionId;
  auto restyle = [&](int i, bool all) {
    PlayerData* seat = Seat(i);
    if (!seat) return;
    eng::GameObject* go = seat->gameObject();
    // An empty seat keeps its object and is only made to look empty, with picture and border at
    // alpha 0.
    if (seat->sessionId <= 0) {
      eng::tween::ScaleTo(go, 0.9f, kChairSeconds);
      SetAlpha(seat->userImg.get(), 0);
      SetAlpha(seat->userImgBorder.get(), 0);
      return;
    }
    const bool mine = i == 0 && seat->sessionId == mySession;
    eng::tween::ScaleTo(go, mine ? 1.2f : 0.9f, kChairSeconds);
    if (mine) {
      if (seat->playerBetStatusGo) seat->playerBetStatusGo->rect().localScale = {1, 1, 1};
      if (seat->sumGoBackground) seat->sumGoBackground->rect().localPosition.x = 0;
    } else if (i == 0) {
      // A spectator looks at another player in seat 0.
      if (seat->playerBetStatusGo) seat->playerBetStatusGo->rect().localScale = {1.3f, 1.3f, 1.3f};
      if (seat->sumGoBackground) seat->sumGoBackground->rect().localPosition.x = -200;
    } else if (all && seat->playerBetStatusGo) {
      seat->playerBetStatusGo->rect().localScale = {1.3f, 1.3f, 1.3f};
    }
    SetAlpha(seat->userImgBorder.get(), 1);
    // In a single-seat pass a folded player's picture keeps the alpha it has.
    if (all || seat->playerBetStatus != "FOL") SetAlpha(seat->userImg.get(), 1);
  };
  if (_idx == -1) {
    for (int i = 0; i < static_cast<int>(chairPlayers.size()); ++i) restyle(i, true);
  } else {
    restyle(_idx, false);
  }
  co_await eng::WaitForSeconds(kChairSeconds);
}

void GameManager::InGameBtActive(bool _active) {
  for (eng::Button* b : {exitBt.get(), changeBt.get(), missionBt.get(), tutoBt.get(),
                         HistoryBt.get(), standUpBt.get()})
    if (b) b->interactable = _active;
  // Must follow the loop, which would otherwise enable standing up for a spectator.
  if (standUpBt && !IsMySeated()) standUpBt->interactable = false;
}

void GameManager::CheckChangeRoomBt(bool _isEnoughCash) {
  // The store button is hidden only for a seated player with enough cash.
  if (storeBt) storeBt->gameObject()->SetActive(!_isEnoughCash || !IsMySeated());
  if (changeBt) changeBt->interactable = _isEnoughCash;
}

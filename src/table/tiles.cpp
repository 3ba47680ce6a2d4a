/*
 * Maps tile values and rank codes to sprites and names, and runs the tile animations as
 * coroutines. A deal flies a tile to a seat and then has the seat view show it; for a submission
 * the seat view supplies the four tiles that are sent to the server. The coroutines and tween
 * callbacks hold Refs and test them again when they resume, because the table or a seat may be
 * gone by then.
 */
#include "table/tiles.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "app/scene_find.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/tween_values.h"
#include "net/network_manager.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/tiles_links.h"

namespace {

bool IsPip(int v) {
  return v >= 0 && v <= 6;
}

TileSeatView* SeatTiles(GameManager& gm) {
  return FindInActiveScene<TileSeatView>(gm.engine());
}

}  // namespace

int ConvertCardIdx(int _top, int _bottom) {
  // The sheet is ordered by the lower half: seven tiles with a 0, then six more with a 1, and so
  // on. [3|1] has low 1 and high 3, so its index is 7 + 2 = 9; [6|6] is 27, just before the back.
  static constexpr std::array<int, 7> kRowStart{0, 7, 13, 18, 22, 25, 27};
  if (!IsPip(_top) || !IsPip(_bottom)) return tiles::kBadIdx;
  const int low = std::min(_top, _bottom);
  const int high = std::max(_top, _bottom);
  return kRowStart[low] + (high - low);
}

eng::SpritePtr CardSprite(const GameManager& gm, int _top, int _bottom) {
  int idx = ConvertCardIdx(_top, _bottom);
  if (idx == tiles::kBadIdx) idx = tiles::kBackIdx;
  // A sheet too short for the index, an empty one included, gives nullptr instead of a read past
  // its end.
  if (idx >= static_cast<int>(gm.cardSprite.size())) return nullptr;
  return gm.cardSprite[idx];
}

std::string ConvertShotRank(const std::string& _rank) {
  if (_rank == "DOS") return "Double";
  if (_rank == "BIS") return "Big";
  if (_rank == "SMS") return "Small";
  if (_rank == "TWS") return "Twin";
  if (_rank == "SDS") return "Six Devil";
  return "";
}

eng::SpritePtr ConvertRank(GameManager& gm, const std::string& _rank, int _playerIdx,
                           bool isResult) {
  // Badge 0 stands for DOS and for each code not tested below.
  size_t badge = 0;
  if (_rank == "BIS")
    badge = 1;
  else if (_rank == "SMS")
    badge = 2;
  else if (_rank == "TWS")
    badge = 3;
  else if (_rank == "SDS") {
    badge = 4;
    // Started as a coroutine of its own, so the badge is returned without waiting for the
    // animation.
    if (isResult) gm.StartCoroutine(SixDevilAnimation(eng::Ref<GameManager>(&gm), _playerIdx));
  }
  return badge < gm.rankSprite.size() ? gm.rankSprite[badge] : nullptr;
}

eng::Task SixDevilAnimation(eng::Ref<GameManager> gm, int _playerIdx) {
  if (!gm) co_return;
  eng::Ref<eng::Animator> animator = gm->sixDevilAnimator;
  eng::Ref<PlayerData> seat = gm->Seat(_playerIdx);
  if (animator) animator->gameObject()->SetActive(true);
  SoundManager::Instance()->StartClip("InGame/sixdevil", false);

  // The seat is drawn inside the animation, then goes back where it was.
  eng::Ref<eng::GameObject> home;
  int homeIndex = -1;
  if (animator && seat) {
    eng::GameObject* seatGo = seat->gameObject();
    home = gm->playerChair ? gm->playerChair.get() : seatGo->parent();
    // The sibling index is kept only when the seat returns to the parent it came from; under
    // playerChair, -1 is passed on.
    if (!gm->playerChair) homeIndex = seatGo->GetSiblingIndex();
    seatGo->SetParent(animator->gameObject());
  }
  co_await eng::WaitForSeconds(tiles::kSixDevilSeconds);
  // The seat is moved back only if it still hangs under the animation, so a move made during the
  // wait is not undone.
  if (seat && home && animator && seat->gameObject()->parent() == animator->gameObject())
    seat->gameObject()->SetParent(home.get(), homeIndex);
  if (animator) animator->gameObject()->SetActive(false);
}

eng::Task ShuffleCardCor(eng::Ref<GameManager> gm, int _chairIdx, int _cardIdx) {
  if (!gm || _cardIdx < 0 || _cardIdx > 3) co_return;
  eng::Ref<PlayerData> seat = gm->Seat(_chairIdx);
  // Seats that are empty, not playing or folded return before the wait below, so they take no time
  // in the deal.
  if (!seat || seat->sessionId <= 0 || seat->playerType != "PLY" || seat->playerBetStatus == "FOL")
    co_return;

  if (gm->shuffleDealerCardGo) gm->shuffleDealerCardGo->SetActive(true);
  eng::Ref<eng::GameObject> flying =
      _chairIdx < static_cast<int>(gm->shuffleCard.size()) ? gm->shuffleCard[_chairIdx] : nullptr;

  // Shared by both paths below. It may run from a tween callback, hence its own test of the Refs.
  auto land = [gm, seat, _cardIdx] {
    if (!gm || !seat) return;
    if (TileSeatView* view = SeatTiles(*gm)) view->CardImageSetting(*seat, _cardIdx);
  };
  if (!flying) {
    // No flying tile for this seat: the tile still arrives.
    if (gm->shuffleDealerCardGo) gm->shuffleDealerCardGo->SetActive(false);
    land();
  } else {
    // The flight aims at the face-down group by adding its local position to the seat's: a seat at
    // x 100 with a group at x 20 gives 120. Without a group the tile flies to the seat itself.
    eng::Vec3 target = seat->gameObject()->rect().localPosition;
    if (TileSeatView* view = SeatTiles(*gm))
      if (eng::GameObject* group = view->FaceDownGroup(*seat)) {
        target.x += group->rect().localPosition.x;
        target.y += group->rect().localPosition.y;
        target.z += group->rect().localPosition.z;
      }
    eng::tween::LocalJumpTo(flying.get(), target, 3, 1, tiles::kDealSeconds)
        .OnStart([gm, flying] {
          if (!gm || !flying) return;
          if (gm->shuffleDealerCardGo) gm->shuffleDealerCardGo->SetActive(false);
          flying->SetActive(true);
          // The turn takes as long as the jump, and its end resets the rotation so that the next
          // deal starts upright.
          eng::tween::RotateTo(flying.get(), {0, 0, -180}, tiles::kDealSeconds)
              .OnComplete([flying] {
                if (flying) flying->rect().resetRotation();
              });
          if (UserData::Instance()->fxYN != "Y") return;
          if (auto* audio = gm->gameObject()->GetComponent<eng::AudioSource>())
            audio->PlayOneShot(eng::LoadAudioClip(gm->engine(), "Sounds/InGame/fx_card_shuffle"));
        })
        .OnComplete([gm, flying, land] {
          // The dealt tile is shown first; then the flying one is hidden and put back at its start
          // for the next deal.
          land();
          if (!gm || !flying) return;
          flying->SetActive(false);
          flying->rect().localPosition = gm->shuffleCardPos;
        });
  }
  // Waits one flight time even when nothing flew, so each dealt seat takes equally long.
  co_await eng::WaitForSeconds(tiles::kDealSeconds);
}

bool SubMissionCard(GameManager& gm) {
  PlayerData* me = gm.Seat(0);
  TileSeatView* view = SeatTiles(gm);
  if (!me || !view) return false;
  nlohmann::ordered_json card = nlohmann::ordered_json::array();
  for (int i = 0; i < 4; ++i) {
    const CardData* tile = view->SeatCard(*me, i);
    // One missing tile stops the whole submission, so a partial hand is not sent.
    if (!tile) return false;
    card.push_back({{"top", tile->topValue}, {"bottom", tile->bottomValue}});
  }
  nlohmann::ordered_json p;
  p["roomNo"] = gm.roomNo;
  p["gameNo"] = gm.gameNo;
  p["sessionId"] = UserData::Instance()->sessionId;
  p["card"] = std::move(card);
  NetworkManager::Instance()->dataSerialize(1010, p);
  return true;
}

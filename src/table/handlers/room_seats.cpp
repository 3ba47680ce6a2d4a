#include "table/handlers/room_seats.h"

#include <cstdlib>
#include <string>

#include "app/user_data.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/particle_manager.h"
#include "table/player_data.h"

namespace tablehandler {

eng::Task WaitForTableNextFrame() {
  auto hasTable = [] { return Table() != nullptr; };
  auto loaded = [] { return NetworkManager::Instance()->isInGameLoad; };
  co_await eng::WaitUntil(hasTable);
  co_await eng::NextFrame();
  co_await eng::WaitUntil(loaded);
}

SeatEntry ReadSeatEntry(const nlohmann::json& p) {
  SeatEntry e;
  e.playerIndex = jsonread::Int(p, "playerIndex", -1);
  e.playerType = jsonread::String(p, "playerType");
  e.sessionId = jsonread::Int64(p, "sessionId");
  e.userNic = jsonread::String(p, "userNic");
  e.userImg = jsonread::String(p, "userImg");
  e.vipLevel = jsonread::Int(p, "vipLevel");
  e.cashAmt = jsonread::Double(p, "cashAmt");
  return e;
}

int RotatedSeat(int playerIndex, int ownIndex, int size) {
  if (size <= 0) return -1;
  const int64_t d = static_cast<int64_t>(playerIndex) + size - ownIndex;
  return static_cast<int>(std::llabs(d) % size);
}

int TargetSeat(const GameManager& gm, int playerIndex) {
  if (gm.IsMySeated()) return RotatedSeat(playerIndex, gm.Seat(0)->playerIndex, gm.size);
  return playerIndex;
}

void ClearSeat(GameManager& gm, int idx) {
  PlayerData* seat = gm.Seat(idx);
  if (!seat) return;
  seat->ResetPlayerData();
  const bool seated = gm.IsMySeated();
  if (eng::GameObject* mark = seated ? seat->inviteGo.get() : seat->sitGo.get())
    mark->SetActive(true);
  gm.StartCoroutine(gm.ChairAnimationCor(idx));
}

void FillSeat(GameManager& gm, int idx, const SeatEntry& e) {
  PlayerData* seat = gm.Seat(idx);
  if (!seat) return;
  seat->playerIndex = e.playerIndex;
  seat->playerType = e.playerType;
  seat->sessionId = e.sessionId;
  seat->userNic = e.userNic;
  seat->userImgLink = e.userImg;
  seat->vipLevel = e.vipLevel;
  LoadSeatPicture(gm, idx);
  seat->cashAmt = e.cashAmt;
  seat->isUser = true;
  seat->SettingChair();
  if (!gm.IsMySeated()) HideEmotButton(*seat);
}

void LoadSeatPicture(GameManager& gm, int idx) {
  PlayerData* seat = gm.Seat(idx);
  if (!seat) return;
  NetworkManager* nm = NetworkManager::Instance();
  seat->StopCoroutine(seat->imageLoader);
  const std::string url =
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, seat->userImgLink);
  eng::Ref<PlayerData> seatRef(seat);
  auto show = [seatRef](eng::SpritePtr sprite) {
    if (seatRef && seatRef->userImg && sprite) seatRef->userImg->sprite = std::move(sprite);
  };
  // The seat owns the download, so that emptying the seat ends it.
  seat->imageLoader =
      seat->StartCoroutine(nm->RequestImgDataNew(url, show, idx, std::to_string(seat->sessionId)));
}

void HideEmotButton(PlayerData& seat) {
  if (!seat.emotBtGo) return;
  seat.emotBtGo->onClick.RemoveAllListeners();
  seat.emotBtGo->gameObject()->SetActive(false);
}

void StopSeatParticles(GameManager& gm, int idx) {
  auto* particles = dynamic_cast<ParticleManager*>(gm.particleManager.get());
  if (!particles || idx < 0 || idx >= static_cast<int>(particles->particles.size())) return;
  const auto& effects = particles->particles[idx];
  for (int k = 0; k < static_cast<int>(effects.size()); ++k)
    if (effects[k] && effects[k]->isPlaying()) particles->StopParticle(idx, k);
}

}  // namespace tablehandler

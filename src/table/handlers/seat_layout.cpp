#include "table/handlers/seat_layout.h"

#include <cstdlib>

#include "app/language_manager.h"
#include "app/scene_find.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/particle_manager.h"
#include "table/player_data.h"

namespace seatlayout {

int DisplaySeat(int64_t serverSeat, int64_t ownSeat, int size) {
  if (size <= 0) return -1;
  return static_cast<int>(std::llabs(serverSeat + size - ownSeat) % size);
}

std::vector<SeatEntry> TakeSnapshot(const GameManager& gm) {
  std::vector<SeatEntry> kept;
  for (int i = 0; i < static_cast<int>(gm.chairPlayers.size()); ++i) {
    const PlayerData* seat = gm.Seat(i);
    if (!seat || seat->sessionId <= 0) continue;
    kept.push_back({seat->playerIndex, seat->playerType, seat->sessionId, seat->userNic,
                    seat->userImg ? seat->userImg->sprite : nullptr, seat->cashAmt, seat->vipLevel,
                    seat->isUser, seat->playerBetStatus, seat->playerStageBetAmt});
  }
  return kept;
}

void WriteEntry(PlayerData& seat, const SeatEntry& entry, bool withPicture) {
  seat.playerIndex = entry.playerIndex;
  seat.playerType = entry.playerType;
  seat.sessionId = entry.sessionId;
  seat.userNic = entry.userNic;
  if (withPicture && seat.userImg) seat.userImg->sprite = entry.picture;
  seat.cashAmt = entry.cashAmt;
  seat.vipLevel = entry.vipLevel;
  seat.isUser = entry.isUser;
  seat.playerBetStatus = entry.playerBetStatus;
  seat.playerStageBetAmt = entry.playerStageBetAmt;
}

int OccupiedSeats(const GameManager& gm) {
  int n = 0;
  for (int i = 0; i < static_cast<int>(gm.chairPlayers.size()); ++i)
    if (const PlayerData* seat = gm.Seat(i); seat && seat->sessionId > 0) ++n;
  return n;
}

void StartSeatPicture(PlayerData& seat, int displaySeat, int64_t sessionId) {
  seat.StopCoroutine(seat.imageLoader);
  seat.imageLoader.reset();
  NetworkManager* net = NetworkManager::Instance();
  const std::string url =
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, seat.userImgLink);
  eng::Ref<PlayerData> self(&seat);
  // Emptying the seat stops the download, so the picture lands only on this seat's player.
  auto show = [self](eng::SpritePtr picture) {
    if (self && self->userImg && picture) self->userImg->sprite = std::move(picture);
  };
  seat.imageLoader = seat.StartCoroutine(
      net->RequestImgDataNew(url, std::move(show), displaySeat, std::to_string(sessionId)));
}

void ShowTileBacks(PlayerData& seat, int count) {
  eng::GameObject* backs = seat.CardBackGo.get();
  if (!backs) return;
  backs->SetActive(true);
  for (int k = 0; k < count; ++k)
    if (eng::GameObject* back = backs->GetChild(k)) back->SetActive(true);
}

void StopSeatParticles(GameManager& gm, int displaySeat) {
  auto* particles =
      dynamic_cast<ParticleManager*>(LinkInScene<TableParticles>(gm.engine(), gm.particleManager));
  if (!particles || displaySeat < 0 || displaySeat >= static_cast<int>(particles->particles.size()))
    return;
  const auto& effects = particles->particles[displaySeat];
  for (int k = 0; k < static_cast<int>(effects.size()); ++k)
    if (effects[k] && effects[k]->isPlaying()) particles->StopParticle(displaySeat, k);
}

namespace {
void ShowNote(eng::GameObject* note, const std::string& text) {
  if (!note) return;
  if (auto* label = note->GetComponentInChildren<eng::Text>(true)) label->text = text;
  note->SetActive(true);
}
}  // namespace

void ShowWaitingNote(GameManager& gm, int players) {
  LanguageManager* lang = LanguageManager::Instance();
  if (players >= 3)
    ShowNote(gm.waitNotiTxt.get(), lang->LocalLanguage("S03", "11"));
  else
    ShowNote(gm.waitNotiTxt4NonePlayer.get(), lang->LocalLanguage("S03", "10"));
}

}  // namespace seatlayout

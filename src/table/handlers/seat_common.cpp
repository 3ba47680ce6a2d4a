/*
 * Small seat operations without state of their own: server seat numbers are turned into display
 * seats, and buttons, effects and invite marks are switched on the seats they belong to.
 */
#include "table/handlers/seat_common.h"

#include <cstdlib>

#include "app/scene_find.h"
#include "table/game_manager.h"
#include "table/particle_manager.h"
#include "table/player_data.h"

namespace tablehandler {

int RotatedSeat(int64_t serverSeat, int64_t ownSeat, int size) {
  // A seat the table does not have is never wrapped onto one it has.
  if (serverSeat < 0 || serverSeat >= size || ownSeat < 0 || ownSeat >= size) return -1;
  // Both seats are in range here, so the sum is at least 1. With size 5 and own seat 3, server
  // seat 3 gives 5 % 5 = 0, seat 4 gives 1 and seat 2 gives 4.
  return static_cast<int>(std::llabs(serverSeat + size - ownSeat) % size);
}

void HideEmotButton(PlayerData& seat) {
  if (!seat.emotBtGo) return;
  seat.emotBtGo->onClick.RemoveAllListeners();
  seat.emotBtGo->gameObject()->SetActive(false);
}

void StopSeatParticles(GameManager& gm, int idx) {
  auto* particles =
      dynamic_cast<ParticleManager*>(LinkInScene<TableParticles>(gm.engine(), gm.particleManager));
  if (!particles || idx < 0 || idx >= static_cast<int>(particles->particles.size())) return;
  const auto& effects = particles->particles[idx];
  for (int k = 0; k < static_cast<int>(effects.size()); ++k)
    if (effects[k] && effects[k]->isPlaying()) particles->StopParticle(idx, k);
}

void ShowInviteMarks(GameManager& gm) {
  // Marks are only switched on here; a seat in use keeps whatever its mark shows.
  for (int i = 0; i < gm.size; ++i)
    if (PlayerData* seat = gm.Seat(i); seat && seat->sessionId == 0 && seat->inviteGo)
      seat->inviteGo->SetActive(true);
}

bool KeepsPlayingHand(const PlayerData& seat, const std::string& stage) {
  return seat.playerType == "PLY" &&
         (stage == "STS" || stage == "THE" || stage == "FOR" || stage == "STE");
}

}  // namespace tablehandler

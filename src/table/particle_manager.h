#pragma once
// The win and lose particle effects of each seat, collected once when the seats are laid out.
#include <vector>

#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/table_links.h"

class ParticleManager : public eng::Component, public TableParticles {
 public:
  std::vector<std::vector<eng::Ref<eng::ParticleSystem>>> particles;
  std::vector<eng::Ref<PlayerData>> player;
  eng::Ref<GameManager> gameManager;

  void Awake() override;
  void ParticleManagerInit() override;
  // Indices come from the seating handlers; ones outside the register are ignored.
  void StopParticle(int chairIdx, int idx);
};

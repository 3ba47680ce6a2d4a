#include "table/particle_manager.h"

#include <algorithm>

#include "app/scene_find.h"

void ParticleManager::Awake() {
  if (!gameManager) gameManager = FindInActiveScene<GameManager>(engine());
}

void ParticleManager::ParticleManagerInit() {
  if (!particles.empty() || !gameManager) return;
  // A size from the server beyond the seats laid out collects only the seats there are.
  const int count = std::min<int>(gameManager->size, gameManager->chairPlayers.size());
  for (int i = 0; i < count; ++i) {
    PlayerData* seat = gameManager->Seat(i);
    // A seat the layout does not have keeps its place with no effects.
    player.emplace_back(seat);
    std::vector<eng::Ref<eng::ParticleSystem>> effects;
    if (eng::GameObject* holder = seat ? seat->gameObject()->FindDeep("wl_Effect") : nullptr)
      for (eng::GameObject* child : holder->children())
        if (auto* ps = child->GetComponent<eng::ParticleSystem>()) effects.emplace_back(ps);
    particles.push_back(std::move(effects));
  }
}

void ParticleManager::StopParticle(int chairIdx, int idx) {
  if (chairIdx < 0 || chairIdx >= static_cast<int>(particles.size())) return;
  auto& effects = particles[chairIdx];
  if (idx < 0 || idx >= static_cast<int>(effects.size())) return;
  if (effects[idx]) effects[idx]->Stop();
}

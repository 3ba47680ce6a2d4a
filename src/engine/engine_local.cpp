/*
 * Holds the one registry of per-engine services, built on first use, and drops entries whose
 * service is gone.
 */
#include "engine/engine_local.h"

namespace eng::detail {

std::unordered_map<EngineLocalKey, std::weak_ptr<void>, EngineLocalKeyHash>& engineLocals() {
  static std::unordered_map<EngineLocalKey, std::weak_ptr<void>, EngineLocalKeyHash> map;
  return map;
}

void pruneEngineLocals() {
  std::erase_if(engineLocals(), [](auto& kv) { return kv.second.expired(); });
}

}  // namespace eng::detail

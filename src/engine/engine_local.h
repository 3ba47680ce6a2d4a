#pragma once
// One service object of type T per engine, made on first use and gone with the engine.
//
// The engine owns the object through the frame system that carries it: T's Frame() runs
// in T::kPhase when T has both, and a service without a frame hook rides on an empty
// system. The engine's systems are destroyed with it, and so is T; the registry below only
// keeps weak references, so a later engine at the same address starts afresh.
//
// T is constructed from Engine&. Its destructor must not call back into the engine, which
// is half torn down by then.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/engine.h"

namespace eng {

namespace detail {
using EngineLocalKey = std::pair<const Engine*, std::type_index>;
struct EngineLocalKeyHash {
  size_t operator()(const EngineLocalKey& k) const {
    return std::hash<const void*>()(k.first) ^ (k.second.hash_code() << 1);
  }
};
// Main thread only, like the engines themselves.
std::unordered_map<EngineLocalKey, std::weak_ptr<void>, EngineLocalKeyHash>& engineLocals();
void pruneEngineLocals();
}  // namespace detail

template <class T>
T& EngineLocal(Engine& e) {
  auto& map = detail::engineLocals();
  const detail::EngineLocalKey key{&e, typeid(T)};
  if (auto it = map.find(key); it != map.end())
    if (auto p = it->second.lock()) return *static_cast<T*>(p.get());
  detail::pruneEngineLocals();
  auto obj = std::make_shared<T>(e);
  if constexpr (requires(T & t) {
                  t.Frame();
                  T::kPhase;
                }) {
    e.AddSystem(T::kPhase, [obj] { obj->Frame(); });
  } else {
    e.AddSystem(Phase::Poll, [obj] {});
  }
  map[key] = obj;
  return *obj;
}

}  // namespace eng

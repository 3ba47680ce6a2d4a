#pragma once
// The accessor of the scene-independent services. Every read searches the running scenes
// for an active object carrying T (so a service placed in a scene is used); when there is
// none it creates a persistent object named after the type and puts T on it.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/rect_geometry.h"

namespace detail {
template <class T>
const std::string& TypeName() {
  static const std::string name = [] {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string n = status == 0 && d ? d.get() : typeid(T).name();
    const size_t colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
  }();
  return name;
}
}  // namespace detail

template <class T>
class Singleton : public eng::Component {
 public:
  // The service last found or created.
  static inline eng::Ref<T> _instance;

  static T* Instance() {
    eng::Engine& e = eng::engine();
    T* found = e.FindObjectOfType<T>();  // an index lookup, cheap enough for per-frame reads
    if (!found) {
      eng::GameObject* obj = e.CreateObject(detail::TypeName<T>());
      eng::StretchToParent(obj->rect());  // its canvases cover the screen
      found = obj->AddComponent<T>();
      e.DontDestroyOnLoad(obj);
    }
    _instance = found;
    return found;
  }
};

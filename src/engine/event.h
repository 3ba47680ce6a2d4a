#pragma once
// A UI event with two kinds of handlers: bindings made when the screen is built (they stay),
// and listeners added at run time (RemoveAllListeners removes only these).
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  void AddBinding(Fn f) { bindings_.push_back(std::move(f)); }
  void AddListener(Fn f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t bindingCount() const { return bindings_.size(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) {
    // Copies: a handler may change the lists.
    auto b = bindings_;
    auto l = listeners_;
    for (auto& f : b) f(args...);
    for (auto& f : l) f(args...);
  }

 private:
  std::vector<Fn> bindings_;
  std::vector<Fn> listeners_;
};

}  // namespace eng

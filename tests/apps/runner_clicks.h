#pragma once
// A person's clicks on the whole client the runner drives: the client is stepped frame by frame
// until a control can take a click at its drawn centre, then clicked there through the pointer's
// hit test (the window's path).
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "runner.h"
#include "testsupport/click_reach.h"

class RunnerClicks {
 public:
  explicit RunnerClicks(Runner& r) : runner_(r) {}

  eng::GameObject* Find(const std::string& path) const { return runner_.engine()->Find(path); }
  // Steps the client until the condition holds; false when the run ends or time is up.
  bool Until(const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      if (!runner_.Step()) return false;
    }
    return condition();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_.Step();
  }
  bool Shown(const std::string& path) const { return Find(path) != nullptr; }
  // Waits for the control to be there and take input, then clicks at its centre.
  zbtest::ClickReach Click(const std::string& path) {
    Until([&] { return zbtest::ReachAtCentre(*runner_.engine(), Find(path), path).reached; }, 300);
    zbtest::ClickReach r = zbtest::ClickAtCentre(*runner_.engine(), Find(path), path);
    runner_.Step();
    return r;
  }
  std::string Text(const std::string& path) const {
    eng::GameObject* o = Find(path);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "";
  }

 private:
  Runner& runner_;
};

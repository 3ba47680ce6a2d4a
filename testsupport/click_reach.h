#pragma once
// Clicks the way a player makes them: at the centre of an object as it is drawn on the
// screen, through the pointer's hit test (the window's path). When something else is on top
// there (a covering panel, an overlapping control, a background that takes the pointer) the
// click is not made and the object that would have taken it is named, so a layout that hides
// a control fails the test that clicks it.
#include <string>

#include "testsupport/harness.h"

namespace zbtest {

struct ClickReach {
  bool reached = false;  // the click went to the object (or to the control it belongs to)
  std::string landedOn;  // otherwise: the slash path of what was under the point, or why not
  explicit operator bool() const { return reached; }
};

// The same on any engine (a whole client's), for an object found by the caller; `label` names
// it in `landedOn`.
ClickReach ReachAtCentre(eng::Engine& e, eng::GameObject* o, const std::string& label);
ClickReach ClickAtCentre(eng::Engine& e, eng::GameObject* o, const std::string& label);

// What a click at the centre of the object would reach; clicks nothing.
ClickReach ReachAtCentre(Harness& h, const std::string& nameOrPath);
// Clicks at the centre of the object when the click would reach it.
ClickReach ClickAtCentre(Harness& h, const std::string& nameOrPath);

}  // namespace zbtest

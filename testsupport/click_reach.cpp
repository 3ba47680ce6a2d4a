/*
 * Finds the centre of an object on the screen, asks the pointer's hit test what lies there and
 * decides whether that counts as reaching the object. AimAt does this work for all four public
 * functions; the click versions then click the very point that was tested. The Harness overloads
 * only look the object up by name first.
 */
#include "testsupport/click_reach.h"

#include "engine/pointer_pick.h"
#include "engine/rect_geometry.h"
#include "engine/widgets.h"

namespace zbtest {

namespace {

std::string PathOf(const eng::GameObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

bool IsAtOrBelow(const eng::GameObject* o, const eng::GameObject* top) {
  for (; o; o = o->parent())
    if (o == top) return true;
  return false;
}

struct Aim {
  ClickReach reach;
  eng::Vec2 point;
};

Aim AimAt(eng::Engine& e, eng::GameObject* o, const std::string& label) {
  Aim aim;
  if (!o || !o->activeInHierarchy()) {
    aim.reach.landedOn = "(" + label + " is not active)";
    return aim;
  }
  const eng::Placement p = eng::PlaceObject(*o);
  aim.point = p.toScreen.apply(p.rect.center());
  // A hit counts in two ways. For a button, its handler is the object itself, even if its label
  // was struck. For a label, the handler is an ancestor, and the struck target must lie within the
  // label, so a sibling covering it does not count.
  const eng::PointerHit hit = eng::PickAt(e, aim.point);
  // A control's label or picture passes the click to the control: either way it is ours.
  aim.reach.reached =
      !hit.blocked && ((hit.handler && IsAtOrBelow(o, hit.handler) && IsAtOrBelow(hit.target, o)) ||
                       hit.handler == o);
  const auto* control = hit.handler ? hit.handler->GetComponent<eng::Selectable>() : nullptr;
  if (aim.reach.reached && control && !control->IsInteractable()) {
    aim.reach.reached = false;
    aim.reach.landedOn = "(" + PathOf(hit.handler) + " takes no input now)";
  } else if (!aim.reach.reached) {
    aim.reach.landedOn = hit.blocked  ? "(blocked by a spinner or modal box)"
                         : hit.target ? PathOf(hit.target)
                                      : "(nothing)";
  }
  return aim;
}

}  // namespace

ClickReach ReachAtCentre(eng::Engine& e, eng::GameObject* o, const std::string& label) {
  return AimAt(e, o, label).reach;
}

ClickReach ClickAtCentre(eng::Engine& e, eng::GameObject* o, const std::string& label) {
  const Aim aim = AimAt(e, o, label);
  if (aim.reach) eng::ClickAt(e, aim.point);
  return aim.reach;
}

ClickReach ReachAtCentre(Harness& h, const std::string& nameOrPath) {
  return ReachAtCentre(h.engine(), h.find(nameOrPath), nameOrPath);
}

ClickReach ClickAtCentre(Harness& h, const std::string& nameOrPath) {
  return ClickAtCentre(h.engine(), h.find(nameOrPath), nameOrPath);
}

}  // namespace zbtest

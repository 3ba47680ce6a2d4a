#pragma once
// Full-screen pieces that swallow taps: the busy spinner, a loading panel, a modal box. While
// one is shown, no control drawn beneath it takes a tap, wherever it lies on the screen.
//
// Draw order: the active scene's roots in order, then the persistent objects' roots on top;
// within a root depth first, an object before its children, a later sibling over an earlier
// one. So an object is drawn beneath everything that comes after it in that walk; a blocker's
// own children lie over it and stay usable.
#include "engine/object.h"

namespace eng {

// Marks its object as one that swallows taps on everything beneath it while the object is
// active and this component enabled.
class TapBlocker final : public Component {};

// True when an active blocker is drawn over `o` (see above).
bool IsBlockedByOverlay(const GameObject& o);
// True when `a` is drawn before (beneath) `b`; an object is never before itself. An object out
// of the running scenes is beneath every object in them.
bool DrawnBefore(const GameObject& a, const GameObject& b);

}  // namespace eng

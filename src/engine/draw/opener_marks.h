#pragma once
// Marks of the round buttons that open the lobby's panels (icon_<kind>), each in a colour of
// its own so that the bar of openers reads at a glance:
//   gift (a wrapped present) | safe (a vault door) | invite (a person and a plus) |
//   friends (two people) | mail (an envelope) | calendar | mission (a ticked list) |
//   ranking (a cup) | notice (a megaphone) | ladder | settings (a gear)
#include <string>

#include "engine/draw/painter.h"

namespace eng::draw {

// The button's colour for an opener `kind`; false when the kind is not an opener's.
bool OpenerMarkColour(const std::string& kind, Rgba* colour);
// Paints the opener's mark centred on (cx, cy) in `ink`, `k` a fifth of the button's size,
// `t` the stroke width, `base` the button's colour (for holes in the ink); false when the
// kind is not an opener's.
bool PaintOpenerMark(Painter& p, const std::string& kind, float cx, float cy, float k, float t,
                     Rgba ink, Rgba base);

}  // namespace eng::draw

/*
 * Draws a small pictogram for a named kind and gives the kind's colour. Shapes are placed around a
 * centre with offsets in multiples of k, so a mark scales as a whole, while t sets the stroke
 * widths. Bodies are painted in ink and details over them in base, which makes the order of calls
 * matter. The colour table and the painter list the same kinds, so a new kind belongs in both.
 */
#include "engine/draw/opener_marks.h"

#include <cmath>
#include <map>

namespace eng::draw {

namespace {

const std::map<std::string, Rgba>& Colours() {
  // Built on the first call and shared by later lookups.
  static const std::map<std::string, Rgba> kColours = {
      {"gift", {206, 62, 96, 255}},     {"safe", {122, 104, 84, 255}},
      {"invite", {52, 112, 196, 255}},  {"friends", {58, 150, 84, 255}},
      {"mail", {222, 128, 40, 255}},    {"calendar", {32, 150, 150, 255}},
      {"mission", {132, 86, 190, 255}}, {"ranking", {212, 160, 30, 255}},
      {"notice", {214, 84, 52, 255}},   {"ladder", {150, 98, 52, 255}},
      {"settings", {96, 104, 120, 255}}};
  return kColours;
}

// The head's circle ends where y is, and the body's ellipse starts just below; the figure reaches
// from y - k to y + 1.4k.
void person(Painter& p, float x, float y, float k, Rgba ink) {
  p.circle(x, y - k * 0.5f, k * 0.5f, ink);
  p.ellipse(x, y + k * 0.8f, k * 0.95f, k * 0.6f, ink);
}

}  // namespace

// For an unknown kind the output is left untouched; for a known one the pointer must be valid.
bool OpenerMarkColour(const std::string& kind, Rgba* colour) {
  const auto it = Colours().find(kind);
  if (it == Colours().end()) return false;
  *colour = it->second;
  return true;
}

bool PaintOpenerMark(Painter& p, const std::string& kind, float cx, float cy, float k, float t,
                     Rgba ink, Rgba base) {
  if (kind == "gift") {  // a box, its lid, a ribbon and a bow
    p.roundRect(cx - k * 1.1f, cy - k * 0.2f, cx + k * 1.1f, cy + k * 1.2f, k * 0.12f, ink);
    p.roundRect(cx - k * 1.3f, cy - k * 0.7f, cx + k * 1.3f, cy - k * 0.15f, k * 0.12f, ink);
    // Drawn after box and lid so that the ribbon crosses both.
    p.line(cx, cy - k * 0.7f, cx, cy + k * 1.2f, t * 0.9f, base);
    // The bow is two mirrored triangles that meet at the ribbon's top.
    p.triangle(cx, cy - k * 0.75f, cx - k * 0.9f, cy - k * 1.35f, cx - k * 0.7f, cy - k * 0.7f,
               ink);
    p.triangle(cx, cy - k * 0.75f, cx + k * 0.9f, cy - k * 1.35f, cx + k * 0.7f, cy - k * 0.7f,
               ink);
  } else if (kind == "safe") {  // a vault door with its dial and handle
    p.roundRect(cx - k * 1.25f, cy - k * 1.2f, cx + k * 1.25f, cy + k * 1.2f, k * 0.2f, ink);
    // The dial sits left of the centre to leave room for the handle: its ring reaches 0.45k to the
    // right, the handle stands at 0.85k.
    p.ring(cx - k * 0.15f, cy, k * 0.6f, t * 0.8f, base);
    p.circle(cx - k * 0.15f, cy, k * 0.15f, base);
    p.line(cx + k * 0.85f, cy - k * 0.5f, cx + k * 0.85f, cy + k * 0.5f, t, base);
  } else if (kind == "invite") {  // a person with a plus
    person(p, cx - k * 0.3f, cy, k, ink);
    // Centre and half length of the plus, which spans 0.5k to 1.4k right of the centre.
    const float mx = cx + k * 0.95f, my = cy - k * 0.3f, m = k * 0.45f;
    p.line(mx - m, my, mx + m, my, t, ink);
    p.line(mx, my - m, mx, my + m, t, ink);
  } else if (kind == "friends") {  // two people, one behind the other
    // The rear figure is smaller and darker, and comes first so that the front one covers the
    // overlap.
    person(p, cx + k * 0.45f, cy - k * 0.15f, k * 0.85f, Shade(ink, -0.15f));
    person(p, cx - k * 0.35f, cy + k * 0.1f, k, ink);
  } else if (kind == "mail") {  // an envelope
    p.roundRect(cx - k * 1.3f, cy - k * 0.85f, cx + k * 1.3f, cy + k * 0.85f, k * 0.12f, ink);
    p.line(cx - k * 1.1f, cy - k * 0.65f, cx, cy + k * 0.15f, t * 0.6f, base);
    p.line(cx + k * 1.1f, cy - k * 0.65f, cx, cy + k * 0.15f, t * 0.6f, base);
  } else if (kind == "calendar") {  // a sheet with a coloured head, rings and days
    p.roundRect(cx - k * 1.2f, cy - k * 1.0f, cx + k * 1.2f, cy + k * 1.2f, k * 0.15f, ink);
    // Painted over the top of the sheet with the same left, right and top edges, so it reads as
    // the sheet's head.
    p.roundRect(cx - k * 1.2f, cy - k * 1.0f, cx + k * 1.2f, cy - k * 0.45f, k * 0.15f,
                Shade(base, -0.35f));
    // The rings run from -1.3k to -0.8k, across the sheet's top edge at -1.0k.
    for (float dx : {-0.6f, 0.6f})
      p.line(cx + dx * k, cy - k * 1.3f, cx + dx * k, cy - k * 0.8f, t * 0.7f, ink);
    for (float dy : {0.05f, 0.7f})
      for (float dx : {-0.65f, 0.0f, 0.65f}) p.circle(cx + dx * k, cy + dy * k, k * 0.17f, base);
  } else if (kind == "mission") {  // a list with a tick on each line
    p.roundRect(cx - k * 1.0f, cy - k * 1.25f, cx + k * 1.0f, cy + k * 1.25f, k * 0.15f, ink);
    for (float dy : {-0.6f, 0.0f, 0.6f}) {
      const float y = cy + dy * k;
      // The tick is a short stroke down and a longer one up, and the line beside it stands for the
      // text.
      p.line(cx - k * 0.7f, y, cx - k * 0.5f, y + k * 0.2f, t * 0.5f, base);
      p.line(cx - k * 0.5f, y + k * 0.2f, cx - k * 0.2f, y - k * 0.2f, t * 0.5f, base);
      p.line(cx + k * 0.05f, y, cx + k * 0.7f, y, t * 0.5f, base);
    }
  } else if (kind == "ranking") {  // a cup on a stand
    p.ellipse(cx, cy - k * 0.55f, k * 0.9f, k * 0.7f, ink);
    // Squares off the upper half of the ellipse, so that only its lower half shows as the round of
    // the bowl.
    p.roundRect(cx - k * 0.9f, cy - k * 1.2f, cx + k * 0.9f, cy - k * 0.55f, k * 0.1f, ink);
    p.ring(cx - k * 0.95f, cy - k * 0.6f, k * 0.35f, t * 0.5f, ink);
    p.ring(cx + k * 0.95f, cy - k * 0.6f, k * 0.35f, t * 0.5f, ink);
    // The stem starts inside the bowl and ends inside the stand, which leaves no gaps.
    p.line(cx, cy, cx, cy + k * 0.8f, t, ink);
    p.roundRect(cx - k * 0.7f, cy + k * 0.75f, cx + k * 0.7f, cy + k * 1.2f, k * 0.1f, ink);
  } else if (kind == "notice") {  // a megaphone
    // The two triangles share a diagonal and together form a horn that widens from 0.7k to 2.2k.
    p.triangle(cx - k * 0.6f, cy - k * 0.35f, cx + k * 1.1f, cy - k * 1.1f, cx + k * 1.1f,
               cy + k * 1.1f, ink);
    p.triangle(cx - k * 0.6f, cy - k * 0.35f, cx - k * 0.6f, cy + k * 0.35f, cx + k * 1.1f,
               cy + k * 1.1f, ink);
    p.roundRect(cx - k * 1.2f, cy - k * 0.4f, cx - k * 0.5f, cy + k * 0.4f, k * 0.1f, ink);
    p.line(cx - k * 0.4f, cy + k * 0.3f, cx - k * 0.2f, cy + k * 1.1f, t * 0.8f, ink);
  } else if (kind == "ladder") {  // two rails and their rungs
    p.line(cx - k * 0.6f, cy - k * 1.3f, cx - k * 0.6f, cy + k * 1.3f, t * 0.8f, ink);
    p.line(cx + k * 0.6f, cy - k * 1.3f, cx + k * 0.6f, cy + k * 1.3f, t * 0.8f, ink);
    // The rungs are evenly spaced, 0.55k apart.
    for (float dy : {-0.85f, -0.3f, 0.25f, 0.8f})
      p.line(cx - k * 0.6f, cy + dy * k, cx + k * 0.6f, cy + dy * k, t * 0.6f, ink);
  } else if (kind == "settings") {  // a gear
    for (int i = 0; i < 8; ++i) {
      // Eight teeth at 45 degree steps. They start at 0.6k, inside the 0.95k disc drawn next, so
      // they join it, and end at 1.25k.
      const float a = static_cast<float>(i) * 3.14159265f / 4;
      p.line(cx + std::cos(a) * k * 0.6f, cy + std::sin(a) * k * 0.6f, cx + std::cos(a) * k * 1.25f,
             cy + std::sin(a) * k * 1.25f, t * 1.1f, ink);
    }
    p.circle(cx, cy, k * 0.95f, ink);
    // The hole comes last, since the disc would cover it.
    p.circle(cx, cy, k * 0.4f, base);
  } else {
    // Reached before any shape is drawn, so an unknown kind paints nothing.
    return false;
  }
  return true;
}

}  // namespace eng::draw

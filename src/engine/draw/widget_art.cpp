/*
 * Paints controls from simple shapes, given a size, a state and, for buttons, a base colour.
 * Shapes are layered back to front, a darker or coloured rim first, then an inset face, then a
 * mark, knob or shine, so the drawing order matters. Measurements are taken from the painter's own
 * size, and stateColour adapts selected parts to the pressed or disabled state. A button's base
 * colour can be derived separately from its name.
 */
#include "engine/draw/widget_art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace eng::draw {

namespace {

constexpr Rgba kGrey{120, 124, 132, 255};

// Disabled ignores the base colour, so whatever passes through here ends up the same slightly
// transparent grey.
Rgba stateColour(Rgba base, ControlState s) {
  if (s == ControlState::Pressed) return Shade(base, -0.3f);
  if (s == ControlState::Disabled) return {110, 112, 118, 200};
  return base;
}

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // non-ASCII bytes can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool hasAny(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

// Words match anywhere in the lowercased name and the first matching group wins, so "Cancel_OK" is
// red and "Back_OK" grey.
Rgba ButtonColour(const std::string& name) {
  const std::string n = lower(name);
  if (hasAny(n, {"cancel", "nobt", "reject", "refuse", "delete", "exit", "leave"}))
    return {196, 72, 64, 255};
  if (hasAny(n, {"close", "back", "prev", "next"})) return {96, 104, 120, 255};
  if (hasAny(n, {"ok", "yes", "conf", "accept", "guest", "login", "go", "buy", "start", "play",
                 "send", "check", "get", "receive"}))
    return {58, 160, 84, 255};
  return {52, 112, 196, 255};
}

Painter PaintButton(int width, int height, Rgba base, ControlState state) {
  Painter p(width, height);
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // A button 30 high gets a radius of 12; from 35 up it stays at 14.
  const float r = std::min(h / 2.5f, 14.0f);
  const Rgba c = stateColour(base, state);
  const bool pressed = state == ControlState::Pressed;
  p.roundRect(0, 0, w, h, r, Shade(c, -0.45f));
  // Pressing swaps the signs of the two shades, turning the gradient over so that the face looks
  // pushed in.
  p.roundRectGradient(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1, Shade(c, pressed ? -0.1f : 0.25f),
                      Shade(c, pressed ? 0.1f : -0.15f));
  // A soft shine on the upper half, gone when pressed.
  if (!pressed) p.roundRect(4, 3, w - 4, h * 0.45f, r - 3, WithAlpha({255, 255, 255, 0}, 38));
  return p;
}

Painter PaintToggle(int width, int height, bool on, ControlState state) {
  Painter p(width, height);
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Rgba onColour = stateColour({58, 170, 90, 255}, state);
  // At 60 by 30 this is a switch, as 60 exceeds 48; at 40 by 30 it is a check box.
  if (w > h * 1.6f) {  // a switch
    const Rgba track = on ? onColour : stateColour(kGrey, state);
    p.roundRect(0, 0, w, h, h / 2, Shade(track, -0.3f));
    p.roundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, h / 2 - 1.5f, track);
    // The knob's centre sits half the height from the end, and its radius is 3 less, which leaves
    // an even margin of 3.
    const float cx = on ? w - h / 2 : h / 2;
    p.circle(cx, h / 2, h / 2 - 3, {250, 250, 250, 255});
    return p;
  }
  // The check box is the largest centred square: 40 by 30 gives a side of 30 starting at x 5.
  const float s = std::min(w, h);
  const float x0 = (w - s) / 2, y0 = (h - s) / 2;
  p.roundRect(x0, y0, x0 + s, y0 + s, s / 6, Shade(kGrey, -0.3f));
  p.roundRect(x0 + 2, y0 + 2, x0 + s - 2, y0 + s - 2, s / 6 - 2,
              on ? onColour : Rgba{245, 245, 245, 255});
  if (on) {
    // The two strokes of the tick share a corner point, so they join; the thickness grows with the
    // box, 4 at a side of 32, but never drops below 2.
    const float t = std::max(2.0f, s / 8);
    p.line(x0 + s * 0.25f, y0 + s * 0.52f, x0 + s * 0.43f, y0 + s * 0.7f, t, {255, 255, 255, 255});
    p.line(x0 + s * 0.43f, y0 + s * 0.7f, x0 + s * 0.76f, y0 + s * 0.3f, t, {255, 255, 255, 255});
  }
  return p;
}

Painter PaintSlider(int width, int height, float normalized, ControlState state) {
  Painter p(width, height);
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float t = std::clamp(normalized, 0.0f, 1.0f);
  const float knob = std::min(h / 2, 14.0f);
  const float th = std::max(4.0f, h / 4);
  // The track is inset by the knob's radius so that the knob stays inside the picture at both
  // ends. At 200 by 20 it runs from 10 to 190, and a value of 0.25 puts the knob at 55.
  const float y0 = (h - th) / 2, x0 = knob, x1 = w - knob;
  p.roundRect(x0, y0, x1, y0 + th, th / 2, {60, 64, 72, 255});
  const float at = x0 + (x1 - x0) * t;
  p.roundRect(x0, y0, at, y0 + th, th / 2, stateColour({236, 180, 60, 255}, state));
  p.circle(at, h / 2, knob, Shade(kGrey, -0.4f));
  p.circle(at, h / 2, knob - 2, stateColour({245, 245, 245, 255}, state));
  return p;
}

Painter PaintInputBox(int width, int height, bool focused, ControlState state) {
  Painter p(width, height);
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float r = std::min(h / 4, 8.0f);
  // The rim is a full-size shape that the inset face covers, leaving 2 pixels visible; focus
  // changes only this rim, and being disabled only the face.
  p.roundRect(0, 0, w, h, r, focused ? Rgba{60, 140, 230, 255} : Rgba{90, 96, 108, 255});
  p.roundRect(
      2, 2, w - 2, h - 2, r - 2,
      state == ControlState::Disabled ? Rgba{200, 200, 204, 255} : Rgba{250, 250, 252, 255});
  return p;
}

}  // namespace eng::draw

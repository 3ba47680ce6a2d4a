/*
 * Builds plain coloured boxes on a stretched canvas and reads rendered pixels back for comparison,
 * with positions given from the bottom upwards as in the layout.
 */
#include "testsupport/draw_fixture.h"

#include <cmath>
#include <cstdlib>

namespace zbtest {

eng::GameObject* MakeCanvas(Harness& h, const std::string& name) {
  eng::GameObject* c = h.engine().CreateObject(name);
  eng::StretchToParent(c->rect());
  return c;
}

eng::Image* MakeBox(eng::GameObject& parent, const std::string& name, eng::Color color,
                    const BoxPlace& place) {
  eng::GameObject* o = parent.engine().CreateObject(name, &parent);
  eng::RectTransform& r = o->rect();
  r.anchorMin = place.anchorMin;
  r.anchorMax = place.anchorMax;
  r.pivot = place.pivot;
  r.sizeDelta = place.size;
  r.setAnchoredPosition(place.position);
  auto* img = o->AddComponent<eng::Image>();
  img->color = color;
  return img;
}

eng::draw::Rgba PixelUp(const eng::draw::Renderer& r, float x, float yUp) {
  // Pixel rows count downwards, so the height is flipped: with a whole design height H, yUp 0.5
  // reads row H - 1, the lowest.
  return r.PixelAt(static_cast<int>(std::floor(x)),
                   static_cast<int>(std::floor(eng::kDesignHeight - yUp)));
}

// Alpha is not compared, and a difference equal to the tolerance still passes.
bool Near(eng::draw::Rgba a, eng::draw::Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace zbtest

#pragma once
// Small screens for drawing and pointer tests: a canvas over the whole screen and coloured
// boxes placed on it by their rectangle transforms.
#include <string>

#include "engine/draw/painter.h"
#include "engine/draw/renderer.h"
#include "engine/image.h"
#include "engine/rect_geometry.h"
#include "testsupport/harness.h"

namespace zbtest {

struct BoxPlace {
  eng::Vec2 anchorMin{0.5f, 0.5f};
  eng::Vec2 anchorMax{0.5f, 0.5f};
  eng::Vec2 pivot{0.5f, 0.5f};
  eng::Vec2 size{100, 100};
  eng::Vec2 position{0, 0};
};

// A root object stretched over the whole screen.
eng::GameObject* MakeCanvas(Harness& h, const std::string& name = "Canvas");
// A child of `parent` with a plain image of `color`.
eng::Image* MakeBox(eng::GameObject& parent, const std::string& name, eng::Color color,
                    const BoxPlace& place = {});

// The renderer's pixel at a screen point given y up (as the layout measures it).
eng::draw::Rgba PixelUp(const eng::draw::Renderer& r, float x, float yUp);
// Within `tolerance` on each colour channel.
bool Near(eng::draw::Rgba a, eng::draw::Rgba b, int tolerance = 6);

inline constexpr eng::Color kRed{1, 0, 0, 1};
inline constexpr eng::Color kGreen{0, 1, 0, 1};
inline constexpr eng::Color kBlue{0, 0, 1, 1};

}  // namespace zbtest

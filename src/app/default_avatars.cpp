/*
 * Draws the avatars pixel by pixel in memory: the index gives the background hue, and two circles
 * give a light head and shoulders. Nothing is random here, so an index yields the same name and
 * picture on every run.
 */
#include "app/default_avatars.h"

#include <cstdio>
#include <memory>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Evenly spread hues at full saturation, so that the avatars are easy to tell apart.
Rgb HueColor(int index) {
  // Maps the index onto six colour sectors. Index 4 gives h = 4 * 6 / 18 = 1.33, so sector 1 with
  // f = 0.33; down is then 173 and the colour {173, 230, 60}.
  const float h = static_cast<float>(index % kDefaultAvatarCount) * 6.0f / kDefaultAvatarCount;
  const int sector = static_cast<int>(h);
  const float f = h - static_cast<float>(sector);
  const auto up = static_cast<uint8_t>(60 + 170 * f);
  const auto down = static_cast<uint8_t>(230 - 170 * f);
  switch (sector % 6) {
    case 0:
      return {230, up, 60};
    case 1:
      return {down, 230, 60};
    case 2:
      return {60, 230, up};
    case 3:
      return {60, down, 230};
    case 4:
      return {up, 60, 230};
    default:
      return {230, 60, down};
  }
}

bool InCircle(int x, int y, int cx, int cy, int r) {
  const int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= r * r;
}

std::shared_ptr<eng::Texture> Avatar(int index, const std::string& name) {
  auto t = std::make_shared<eng::Texture>();
  t->name = name;
  t->width = t->height = kDefaultAvatarSide;
  t->rgba.resize(static_cast<size_t>(t->width) * t->height * 4);
  const Rgb bg = HueColor(index);
  const int s = kDefaultAvatarSide;
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      Rgb c = bg;
      const bool head = InCircle(x, y, s / 2, s * 2 / 5, s / 5);
      // At side 128 this circle has centre (64, 128) and radius 51, and only rows from 90 on are
      // used. That cuts its top flat and leaves a gap below the head, which ends at row 76.
      const bool shoulders = y > s * 7 / 10 && InCircle(x, y, s / 2, s, s * 2 / 5);
      if (head || shoulders) c = {245, 240, 232};
      uint8_t* p = &t->rgba[(static_cast<size_t>(y) * s + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  }
  return t;
}

}  // namespace

std::vector<eng::SpritePtr> MakeDefaultAvatars() {
  std::vector<eng::SpritePtr> out;
  out.reserve(kDefaultAvatarCount);
  for (int i = 0; i < kDefaultAvatarCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "basic_profile_%02d", i);
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = name;
    sprite->texture = Avatar(i, name);
    sprite->width = sprite->height = kDefaultAvatarSide;
    out.push_back(std::move(sprite));
  }
  return out;
}

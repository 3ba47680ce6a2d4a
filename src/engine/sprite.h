#pragma once
// Textures and the pictures (sprites) cut from them. Sprites are compared by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom; may be empty
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  int width = 0;
  int height = 0;
  // The sprite's own origin, 0..1 of its size from the lower-left corner.
  float pivotX = 0.5f;
  float pivotY = 0.5f;
};

using SpritePtr = std::shared_ptr<Sprite>;

// A sprite of the given size on a texture of its own (no pixels).
SpritePtr MakeSprite(const std::string& name, int width, int height);

inline bool SameSprite(const SpritePtr& a, const SpritePtr& b) {
  if (!a || !b) return a == b;
  return a->name == b->name;
}

}  // namespace eng

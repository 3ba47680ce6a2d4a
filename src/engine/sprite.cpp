/*
 * Builds a sprite with its own texture of the same name and size, leaving the pixel data empty.
 */
#include "engine/sprite.h"

namespace eng {

SpritePtr MakeSprite(const std::string& name, int width, int height) {
  auto tex = std::make_shared<Texture>();
  tex->name = name;
  tex->width = width;
  tex->height = height;
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = std::move(tex);
  s->width = width;
  s->height = height;
  return s;
}

}  // namespace eng

#pragma once
// Draws the engine's screens into a 1280x720 picture in software: the active scene's
// objects, then the service objects that outlive scenes on top (draw_order.h), honouring
// active flags, sibling order, rectangle transforms, canvas-group alpha, masks, image
// colour and fill, and texts with their rich-text tags. Nothing is drawn unless Draw() is
// called: a run that never asks for a picture pays nothing.
//
// Pictures: a sprite with pixels (a downloaded or generated picture) shows them; else a
// resource file at the sprite's name (resources/<name>.png or .jpg) when there is one; else
// a picture drawn by code from the sprite's name (sprite_art.h). An image without a sprite
// on a control takes the control's look (widget_art.h); on anything else it is a plain
// rectangle in the image's colour.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/draw/painter.h"
#include "engine/pointer_pick.h"
#include "engine/ref.h"

struct SDL_Surface;

namespace eng {
class Engine;
class GameObject;
class InputField;
}  // namespace eng

namespace eng::draw {

// What shows where nothing is drawn.
inline constexpr Rgba kBackgroundColour{24, 28, 36, 255};

class Renderer {
 public:
  explicit Renderer(Engine& e);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when SDL could not make the picture; Draw then does nothing.
  bool ok() const;
  // Draws the engine's screens as they stand now.
  void Draw();
  // The last picture drawn: 1280x720, 32-bit ARGB.
  SDL_Surface* frame() const;
  // A pixel of the last picture, from the top-left corner, y down.
  Rgba PixelAt(int x, int y) const;
  // Writes the last picture as a PNG file; false on failure.
  bool SavePng(const std::filesystem::path& file) const;

  // The control the pointer holds down, drawn pressed.
  void setPressed(GameObject* o);
  // The input field being typed into and the text typed so far, drawn with a caret.
  void setEditing(InputField* field, const std::string& text);
  // Where a click on a text lands in its text space, by the glyphs as drawn.
  TextSpaceMap textSpace();

  // Objects drawn by the last Draw (pictures and texts).
  size_t drawnCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::draw

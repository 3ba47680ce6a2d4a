#pragma once
// The fonts texts are drawn in: a sans-serif face in regular, bold, italic and bold italic,
// opened once per pixel size. The files come from the resources (Fonts/Regular.ttf,
// Fonts/Bold.ttf, Fonts/Italic.ttf, Fonts/BoldItalic.ttf) when present, else from the
// system's DejaVu fonts.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/draw/sdl_handles.h"

namespace eng::draw {

class FontBook {
 public:
  explicit FontBook(const std::filesystem::path& resourceRoot);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // The face at a pixel size (clamped to 1..300); nullptr when no font file can be read.
  TTF_Font* get(int size, bool bold, bool italic);
  bool available() const { return !files_[0].empty(); }

 private:
  std::string files_[4];  // regular, bold, italic, bold italic
  std::map<std::tuple<int, bool, bool>, FontPtr> open_;
  bool ttfStarted_ = false;
};

}  // namespace eng::draw

/*
 * Chooses a file for each of four font styles when the book is built, then opens faces on demand
 * and caches them by size and style. The regular file stands in for a style without one, and it
 * decides whether the book is available at all. A helper creates the 32-bit surfaces.
 */
#include "engine/draw/fonts.h"

#include <algorithm>

namespace eng::draw {

namespace {

std::string firstExisting(const std::filesystem::path& resources, const char* own,
                          std::initializer_list<const char*> system) {
  // With an error code, a failing file check counts as not found instead of throwing.
  std::error_code ec;
  if (!resources.empty() && std::filesystem::exists(resources / "Fonts" / own, ec))
    return (resources / "Fonts" / own).string();
  for (const char* s : system)
    if (std::filesystem::exists(s, ec)) return s;
  return "";
}

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

SurfacePtr NewSurface(int width, int height) {
  // Sizes are raised to at least 1, so an empty area still asks for a valid surface.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
}

FontBook::FontBook(const std::filesystem::path& resourceRoot) {
  const std::string d = kDejaVu;
  const std::string regular = d + "DejaVuSans.ttf", bold = d + "DejaVuSans-Bold.ttf";
  const std::string italic = d + "DejaVuSans-Oblique.ttf",
                    boldItalic = d + "DejaVuSans-BoldOblique.ttf";
  files_[0] = firstExisting(resourceRoot, "Regular.ttf", {regular.c_str()});
  files_[1] = firstExisting(resourceRoot, "Bold.ttf", {bold.c_str(), regular.c_str()});
  files_[2] = firstExisting(resourceRoot, "Italic.ttf", {italic.c_str(), regular.c_str()});
  files_[3] = firstExisting(resourceRoot, "BoldItalic.ttf", {boldItalic.c_str(), bold.c_str()});
  for (int i = 1; i < 4; ++i)
    if (files_[i].empty()) files_[i] = files_[0];
  ttfStarted_ = TTF_Init() == 0;  // counted: matched by this book's own quit
}

FontBook::~FontBook() {
  // Fonts have to be closed while the library is still running, so this comes before the quit.
  open_.clear();
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontBook::get(int size, bool bold, bool italic) {
  if (!ttfStarted_ || !available()) return nullptr;
  size = std::clamp(size, 1, 300);
  const auto key = std::make_tuple(size, bold, italic);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second.get();
  // Bold adds 1 and italic 2, so both together pick index 3.
  const std::string& file = files_[(bold ? 1 : 0) + (italic ? 2 : 0)];
  FontPtr f(TTF_OpenFont(file.c_str(), size));
  TTF_Font* raw = f.get();
  // A failed open is cached as null and not tried again. The book owns the face; callers must not
  // close it.
  open_.emplace(key, std::move(f));
  return raw;
}

}  // namespace eng::draw

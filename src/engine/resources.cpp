/*
 * Turns a resource path into a file under the root and reads it whole. Load goes through Resolve,
 * which asks IsSafePath before it touches the disk. A refused path, a missing file and a failed
 * open all come back as an empty optional.
 */
#include "engine/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace eng {

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // The "<=" gives a trailing slash one more round: for "a/" start reaches 2, the size, the part
  // there is empty and the path is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path) const {
  namespace fs = std::filesystem;
  if (!IsSafePath(path) || root_.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path full = root_ / path;
  if (fs::is_regular_file(full, ec)) return full;
  // Without an extension: the first file of that name with any extension.
  const fs::path dir = full.parent_path();
  const std::string stem = full.filename().string();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  std::vector<fs::path> matches;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().stem().string() == stem) matches.push_back(e.path());
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified, so sorting fixes the choice: click.ogg is taken before
  // click.wav.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

std::optional<std::string> Resources::Load(const std::string& path) const {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace eng

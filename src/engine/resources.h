#pragma once
// Resource files by path under a root folder ("Xml/language", "Sounds/Common/click").
// A path names a file with or without its extension.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class Resources {
 public:
  explicit Resources(std::filesystem::path root = {}) : root_(std::move(root)) {}
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // Refuses "..", absolute paths, backslashes, NUL and empty parts.
  static bool IsSafePath(const std::string& path);
  std::optional<std::filesystem::path> Resolve(const std::string& path) const;
  std::optional<std::string> Load(const std::string& path) const;

 private:
  std::filesystem::path root_;
};

}  // namespace eng

#pragma once
// Stored preferences: text and integer values by key, kept in one file under the data folder
// and rewritten atomically (temporary file, then rename) on every change.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace eng {

class Prefs {
 public:
  // An empty folder keeps the values in memory only.
  explicit Prefs(std::filesystem::path folder = {});

  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes are immediate; Save exists for callers that ask for it.
  void Save() { write(); }

  const std::filesystem::path& file() const { return file_; }
  // Test hook: called after the temporary file is written and before the rename; returning
  // false abandons the write as a crash at that point would.
  void setWriteHook(std::function<bool()> hook) { hook_ = std::move(hook); }

 private:
  void load();
  void write();

  std::filesystem::path file_;
  std::map<std::string, std::variant<std::string, int>> values_;
  std::function<bool()> hook_;
};

}  // namespace eng

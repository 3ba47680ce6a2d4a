/*
 * Holds string and int values in a map and mirrors the whole map to a JSON file. The constructor
 * loads the file once; after that, setters and deletions change the map first and then call
 * write(). A failed write is not reported and the map keeps the new value, so memory and disk can
 * differ until a later write succeeds.
 */
#include "engine/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

Prefs::Prefs(std::filesystem::path folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  file_ = folder / "prefs.json";
  load();
}

void Prefs::load() {
  std::ifstream in(file_);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which the object check
  // rejects too.
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!j.is_object()) return;  // unreadable: start empty rather than fail
  for (auto& [k, v] : j.items()) {
    if (v.is_string())
      values_[k] = v.get<std::string>();
    else if (v.is_number_integer())
      values_[k] = v.get<int>();
  }
}

void Prefs::write() {
  if (file_.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* s = std::get_if<std::string>(&v))
      j[k] = *s;
    else
      j[k] = std::get<int>(v);
  }
  const std::string text = j.dump(1);
  const std::string tmp = file_.string() + ".tmp";
  // The mode given to open applies only when the file is created; the fchmod narrows a leftover
  // temporary file as well.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::fchmod(fd, 0600);
  size_t off = 0;
  bool ok = true;
  while (off < text.size()) {
    // One call may take fewer bytes than asked, so the loop carries on from off.
    const ssize_t n = ::write(fd, text.data() + off, text.size() - off);
    if (n <= 0) {
      ok = false;
      break;
    }
    off += static_cast<size_t>(n);
  }
  // The data is flushed before the rename, or a power cut could leave the final name on incomplete
  // contents.
  ok = ok && ::fsync(fd) == 0;
  ::close(fd);
  if (ok && hook_) ok = hook_();
  if (!ok) return;  // the old file stays as it was
  if (std::rename(tmp.c_str(), file_.c_str()) != 0) ::unlink(tmp.c_str());
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // A key stored as an int gives the fallback; nothing is converted.
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  write();
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  write();
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) write();
}

void Prefs::DeleteAll() {
  values_.clear();
  write();
}

}  // namespace eng

// The version check of the log-in: versions of dot-separated whole numbers, compared part by
// part as numbers (1.1 is newer than 1.0.12).
#include <charconv>

#include "app/login_manager.h"
#include "app/user_data.h"

std::optional<std::vector<uint64_t>> LoginManager::versionConverter(const std::string& version) {
  std::vector<uint64_t> parts;
  size_t from = 0;
  for (;;) {
    const size_t dot = version.find('.', from);
    const size_t to = dot == std::string::npos ? version.size() : dot;
    const char* first = version.data() + from;
    const char* last = version.data() + to;
    uint64_t value = 0;
    if (first == last || *first < '0' || *first > '9') return std::nullopt;  // no sign, no blank
    const auto res = std::from_chars(first, last, value);
    if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string::npos) return parts;
    from = dot + 1;
  }
}

std::optional<int> LoginManager::versionCalculate(const std::string& app,
                                                  const std::string& server) {
  const auto a = versionConverter(app);
  const auto s = versionConverter(server);
  if (!a || !s) return std::nullopt;
  const size_t n = std::max(a->size(), s->size());
  for (size_t i = 0; i < n; ++i) {
    const uint64_t x = i < a->size() ? (*a)[i] : 0;
    const uint64_t y = i < s->size() ? (*s)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool LoginManager::GameVersionChk(const std::string& server, int32_t update) const {
  if (update != 1) return true;
  const std::optional<int> order = versionCalculate(UserData::Instance()->appVersion, server);
  // A version that does not read forces nothing.
  return !order || *order >= 0;
}

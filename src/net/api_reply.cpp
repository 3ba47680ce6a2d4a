/*
 * Reads values out of server JSON and wraps an API answer. Find walks a dotted path through Child,
 * one segment at a time, and the typed reads check the kind of the value before taking it, since a
 * get of the wrong type would throw. ApiReply keeps its JSON an object from construction on, which
 * lets its own lookups call find directly. Its code() applies wider rules than Int, because a code
 * may also come as text or as a whole-valued float.
 */
#include "net/api_reply.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace jsonread {

namespace {

// Lives as long as the program, so Array can return a reference even when the path leads nowhere.
const nlohmann::json& EmptyArray() {
  static const nlohmann::json a = nlohmann::json::array();
  return a;
}

const nlohmann::json& EmptyObject() {
  static const nlohmann::json o = nlohmann::json::object();
  return o;
}

// One step down: a member of an object, or an element of an array by its decimal index.
const nlohmann::json* Child(const nlohmann::json& node, std::string_view key) {
  if (node.is_object()) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
  }
  if (node.is_array()) {
    size_t index = 0;
    const char* end = key.data() + key.size();
    auto [p, ec] = std::from_chars(key.data(), end, index);
    // The whole segment has to be a number inside the array: "2" gives the third element, while
    // "2x", "-1" and an empty segment give nothing.
    if (key.empty() || ec != std::errc() || p != end || index >= node.size()) return nullptr;
    return &node[index];
  }
  return nullptr;
}

// The integer at the path when it fits in [lo, hi].
bool IntegerAt(const nlohmann::json& root, std::string_view path, int64_t lo, int64_t hi,
               int64_t& out) {
  const nlohmann::json* v = Find(root, path);
  if (!v) return false;
  // Must come before the signed case, because is_number_integer is true for unsigned values too,
  // and 2^63 read as int64_t would turn negative. The lower bound needs no check here, as both
  // callers pass a negative one.
  if (v->is_number_unsigned()) {
    const uint64_t u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (v->is_number_integer()) {
    const int64_t i = v->get<int64_t>();
    if (i < lo || i > hi) return false;
    out = i;
    return true;
  }
  return false;
}

}  // namespace

const nlohmann::json* Find(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* node = &root;
  // "data.list.0" takes three steps, and the last segment, having no dot, ends the loop. A failed
  // step makes node null and ends it too. An empty path looks for a member with an empty name, not
  // for the root.
  while (node) {
    const size_t dot = path.find('.');
    node = Child(*node, path.substr(0, dot));
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return node;
}

std::string String(const nlohmann::json& root, std::string_view path, std::string def) {
  const nlohmann::json* v = Find(root, path);
  return v && v->is_string() ? v->get<std::string>() : def;
}

int32_t Int(const nlohmann::json& root, std::string_view path, int32_t def) {
  int64_t v = 0;
  return IntegerAt(root, path, std::numeric_limits<int32_t>::min(),
                   std::numeric_limits<int32_t>::max(), v)
             ? static_cast<int32_t>(v)
             : def;
}

int64_t Int64(const nlohmann::json& root, std::string_view path, int64_t def) {
  int64_t v = 0;
  return IntegerAt(root, path, std::numeric_limits<int64_t>::min(),
                   std::numeric_limits<int64_t>::max(), v)
             ? v
             : def;
}

double Double(const nlohmann::json& root, std::string_view path, double def) {
  const nlohmann::json* v = Find(root, path);
  return v && v->is_number() ? v->get<double>() : def;
}

bool Bool(const nlohmann::json& root, std::string_view path, bool def) {
  const nlohmann::json* v = Find(root, path);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

const nlohmann::json& Array(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* v = Find(root, path);
  // The reference points into `root` or to the shared empty array, so the caller has to keep
  // `root` alive and unchanged while using it.
  return v && v->is_array() ? *v : EmptyArray();
}

const nlohmann::json& Object(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* v = Find(root, path);
  return v && v->is_object() ? *v : EmptyObject();
}

}  // namespace jsonread

ApiReply::ApiReply(nlohmann::json j) {
  // Otherwise json_ stays the empty object it was initialised with, which code() and data() rely
  // on.
  if (j.is_object()) json_ = std::move(j);
}

ApiReply ApiReply::Parse(std::string_view text) {
  // The final false turns parse exceptions off: broken text yields a discarded value, which is no
  // object and so becomes an empty answer.
  return ApiReply(nlohmann::json::parse(text.begin(), text.end(), nullptr, false));
}

namespace {

// A decimal integer with an optional minus sign and nothing else, within 32 bits.
bool IntegerText(const std::string& s, int32_t& out) {
  const char* end = s.data() + s.size();
  // Skips the sign only for the digit check, so "" and "-" fail for want of digits, and "+5" or "5
  // " on a character. The conversion below then rejects what does not fit, such as "2147483648".
  const char* digits = !s.empty() && s[0] == '-' ? s.data() + 1 : s.data();
  if (digits == end) return false;
  for (const char* c = digits; c != end; ++c)
    if (*c < '0' || *c > '9') return false;
  const auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

int32_t ApiReply::code() const {
  const auto it = json_.find("code");
  if (it == json_.end()) return 0;
  int32_t v = 0;
  if (it->is_number_float()) {
    const double d = it->get<double>();
    // 3.0 reads as 3 and 3.5 as unreadable. The range is tested before the cast, because casting a
    // double that does not fit is undefined.
    if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
    return kUnreadableCode;
  }
  // The default matters: an integer beyond 32 bits must not fall back to 0, which would read as
  // success.
  if (it->is_number()) return jsonread::Int(json_, "code", kUnreadableCode);
  if (it->is_string() && IntegerText(it->get<std::string>(), v)) return v;
  return kUnreadableCode;
}

const nlohmann::json& ApiReply::data() const {
  // A shared null value, so a reference can be returned when the answer has no data.
  static const nlohmann::json none;
  auto it = json_.find("data");
  return it == json_.end() ? none : *it;
}

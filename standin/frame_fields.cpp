/*
 * Reads single values out of JSON objects: Member finds the key, giving null also for a
 * non-object, and each reader then checks the type.
 */
#include "standin/frame_fields.h"

#include <cmath>

namespace standin::fields {

namespace {
const Json* Member(const Json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}
}  // namespace

std::string Str(const Json& o, const char* key) {
  const Json* v = Member(o, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

std::optional<int64_t> Int(const Json& o, const char* key) {
  const Json* v = Member(o, key);
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_number_float()) {
    const double d = v->get<double>();
    // Below 2^53, about 9.007e15, a double holds every whole number exactly, so 3.0 reads as 3
    // while 3.5 and 1e16 read as absent.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
      return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

std::optional<double> Num(const Json& o, const char* key) {
  const Json* v = Member(o, key);
  if (!v || !v->is_number()) return std::nullopt;
  const double d = v->get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

const Json& Arr(const Json& o, const char* key) {
  // Static, so the reference returned stays valid; a found array lives in `o`.
  static const Json empty = Json::array();
  const Json* v = Member(o, key);
  return v && v->is_array() ? *v : empty;
}

}  // namespace standin::fields

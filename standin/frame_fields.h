#pragma once
// Reading what a client sent without trusting it: a missing or mistyped value reads as absent,
// and nothing throws.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace standin::fields {

using Json = nlohmann::ordered_json;

std::string Str(const Json& o, const char* key);
std::optional<int64_t> Int(const Json& o, const char* key);
std::optional<double> Num(const Json& o, const char* key);
// An empty array when absent or not an array.
const Json& Arr(const Json& o, const char* key);

}  // namespace standin::fields

#pragma once
// The JSON answer of an API call, and reads of JSON from a server. Everything a server
// sends is untrusted: the reads never throw, and a member that is missing or of another type
// reads as the default the caller gives.
//
// Paths are member names joined by "." ("data.lastGameRoom.roomNo"); a segment of digits
// indexes an array ("data.list.0.userNic").
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace jsonread {

// The value at `path` below `root`, or nullptr when there is none.
const nlohmann::json* Find(const nlohmann::json& root, std::string_view path);

std::string String(const nlohmann::json& root, std::string_view path, std::string def = "");
// Integers only; one out of the type's range reads as the default.
int32_t Int(const nlohmann::json& root, std::string_view path, int32_t def = 0);
int64_t Int64(const nlohmann::json& root, std::string_view path, int64_t def = 0);
// Any number.
double Double(const nlohmann::json& root, std::string_view path, double def = 0);
bool Bool(const nlohmann::json& root, std::string_view path, bool def = false);
// The array or object at `path`; an empty one when missing or of another type.
const nlohmann::json& Array(const nlohmann::json& root, std::string_view path);
const nlohmann::json& Object(const nlohmann::json& root, std::string_view path);

}  // namespace jsonread

class ApiReply {
 public:
  // An empty answer: what a caller holds until an answer comes.
  ApiReply() = default;
  // Anything but a JSON object makes an empty answer.
  explicit ApiReply(nlohmann::json j);
  // The answer in that text when it is a JSON object; an empty answer otherwise.
  static ApiReply Parse(std::string_view text);

  // True while the answer has no members.
  bool empty() const { return json_.empty(); }
  // What a `code` reads as when it is present but no 32-bit integer: a failure that matches
  // no caller's own branch.
  static constexpr int32_t kUnreadableCode = INT32_MIN;
  // 0 is success; a missing `code` reads as 0. An integer, or a text holding one ("-1"), is
  // that integer; anything else present (a fraction, a boolean, an object, other text, a
  // value beyond 32 bits) reads as kUnreadableCode.
  int32_t code() const;
  // `code` present and 0: what every confirmation of money or records needs.
  bool IsSuccess() const { return Has("code") && code() == 0; }
  // The call's result (object or array); null when missing.
  const nlohmann::json& data() const;
  const nlohmann::json& json() const { return json_; }

  bool Has(std::string_view path) const { return jsonread::Find(json_, path) != nullptr; }
  std::string GetString(std::string_view path, std::string def = "") const {
    return jsonread::String(json_, path, std::move(def));
  }
  int32_t GetInt(std::string_view path, int32_t def = 0) const {
    return jsonread::Int(json_, path, def);
  }
  int64_t GetInt64(std::string_view path, int64_t def = 0) const {
    return jsonread::Int64(json_, path, def);
  }
  double GetDouble(std::string_view path, double def = 0) const {
    return jsonread::Double(json_, path, def);
  }
  bool GetBool(std::string_view path, bool def = false) const {
    return jsonread::Bool(json_, path, def);
  }
  const nlohmann::json& GetArray(std::string_view path) const {
    return jsonread::Array(json_, path);
  }
  const nlohmann::json& GetObject(std::string_view path) const {
    return jsonread::Object(json_, path);
  }

 private:
  nlohmann::json json_ = nlohmann::json::object();
};

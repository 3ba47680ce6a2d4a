/*
 * Reads and writes game frames. Incoming bytes go through a streaming parser whose callbacks track
 * the depth and the last top-level key, and the result is taken only once the whole text has
 * parsed. The full read and the routing share this path, so both refuse the same frames. Outgoing
 * frames are serialised twice, because the parameter travels as a string.
 */
#include "net/game_frame.h"

#include <limits>

namespace {

using json = nlohmann::json;

// Reads the top-level `command`, `code` and `parameter` of a frame as the parser goes, without
// building the document; deeper members are checked and skipped.
class TopLevelReader {
 public:
  explicit TopLevelReader(bool keepParameter) : keepParameter_(keepParameter) {}

  bool null() { return scalar(); }
  bool boolean(bool) { return scalar(); }
  bool number_integer(json::number_integer_t v) {
    if (depth_ == 1)
      setInteger(
          v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max(), v);
    return depth_ != 0;
  }
  // The parser reports non-negative integers here and negative ones through number_integer.
  // 3000000000 is above 2147483647, so it counts as a wrong value and is not cut down to 32 bits.
  bool number_unsigned(json::number_unsigned_t v) {
    if (depth_ == 1)
      setInteger(v <= static_cast<json::number_unsigned_t>(std::numeric_limits<int32_t>::max()),
                 static_cast<int64_t>(v));
    return depth_ != 0;
  }
  bool number_float(json::number_float_t, const json::string_t&) { return scalar(); }
  bool string(json::string_t& s) {
    if (depth_ == 0) return false;
    if (depth_ == 1) {
      if (key_ == Key::Parameter) {
        parameter_ = keepParameter_ ? s : std::string();
        hasParameter_ = true;
      } else {
        other();
      }
    }
    return true;
  }
  bool binary(json::binary_t&) { return scalar(); }
  bool start_object(std::size_t) {
    if (depth_ == 0) isObject_ = true;
    if (depth_ == 1) other();
    ++depth_;
    return true;
  }
  bool key(json::string_t& k) {
    // Nested keys leave key_ alone, so {"parameter":{"code":5}} sets no code.
    if (depth_ == 1)
      key_ = k == "command"     ? Key::Command
             : k == "code"      ? Key::Code
             : k == "parameter" ? Key::Parameter
                                : Key::Other;
    return true;
  }
  bool end_object() {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) {
    if (depth_ == 0) return false;  // not an object
    if (depth_ == 1) other();
    ++depth_;
    return true;
  }
  bool end_array() {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  std::optional<IncomingFrame> result() const {
    // Meaningful only after a successful parse, since the fields fill as the text is read. A
    // missing parameter does not refuse the frame.
    if (!isObject_ || !command_ || !code_) return std::nullopt;
    IncomingFrame f;
    f.command = static_cast<int32_t>(*command_);
    f.code = static_cast<int32_t>(*code_);
    if (hasParameter_) f.parameter = parameter_;
    return f;
  }

 private:
  enum class Key { Other, Command, Code, Parameter };

  // A value other than a 32-bit integer or a string: wrong for `command` and `code`, absent for
  // `parameter`.
  void other() {
    // The reset also undoes an earlier duplicate: {"command":1012,"command":"x"} ends without a
    // command and is refused, while of two valid values the last one wins.
    if (key_ == Key::Command) command_.reset();
    if (key_ == Key::Code) code_.reset();
    if (key_ == Key::Parameter) {
      hasParameter_ = false;
      parameter_.clear();
    }
  }
  bool scalar() {
    if (depth_ == 0) return false;
    if (depth_ == 1) other();
    return true;
  }
  void setInteger(bool fits, int64_t v) {
    if (!fits) return other();
    if (key_ == Key::Command)
      command_ = v;
    else if (key_ == Key::Code)
      code_ = v;
    else
      other();
  }

  bool keepParameter_;
  int depth_ = 0;
  bool isObject_ = false;
  Key key_ = Key::Other;
  std::optional<int64_t> command_;
  std::optional<int64_t> code_;
  bool hasParameter_ = false;
  std::string parameter_;
};

std::optional<IncomingFrame> Read(std::string_view bytes, bool keepParameter) {
  if (bytes.empty()) return std::nullopt;
  TopLevelReader reader(keepParameter);
  try {
    if (!json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &reader)) return std::nullopt;
  } catch (...) {
    // Syntax errors come back as false through parse_error; this turns other failures, such as
    // running out of memory, into a refusal too.
    return std::nullopt;
  }
  return reader.result();
}

}  // namespace

std::optional<IncomingFrame> ReadIncomingFrame(std::string_view bytes) {
  return Read(bytes, true);
}

std::optional<FrameRoute> RouteOfFrame(std::string_view bytes) {
  auto f = Read(bytes, false);
  if (!f) return std::nullopt;
  // Code 1041 counts only under command 1020: 1020 with 1031 goes to the table queue, while 1012
  // is an emoticon whatever its code.
  const bool emoticon = f->command == 1012 || (f->command == 1020 && f->code == 1041);
  return emoticon ? FrameRoute::Emoticon : FrameRoute::Table;
}

std::string BuildOutgoingFrame(int32_t command, const nlohmann::ordered_json& dataObj) {
  using oj = nlohmann::ordered_json;
  oj frame;
  frame["command"] = command;
  // The inner text becomes a string member, so the outer dump escapes its quotes: command 1006
  // with {"size":5} gives {"command":1006,"parameter":"{\"size\":5}"}.
  frame["parameter"] = dataObj.dump(-1, ' ', false, oj::error_handler_t::replace);
  return frame.dump(-1, ' ', false, oj::error_handler_t::replace);
}

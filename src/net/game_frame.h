#pragma once
// The game-server frame: a JSON object, UTF-8, one binary WebSocket message. Outgoing it has
// `command` and then `parameter`, the compact JSON text of the request's object; incoming it
// has `command`, `code` and `parameter`, the handler's JSON text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

struct IncomingFrame {
  int32_t command = 0;
  int32_t code = 0;
  std::string parameter;  // "" when absent or not a string
};

// Reads a received frame: nothing unless it is a JSON object whose `command` and `code` are
// integers within 32 bits. Only the top level is kept; the frame is checked whole.
std::optional<IncomingFrame> ReadIncomingFrame(std::string_view bytes);

// Which receive queue a frame goes to: the emoticon queue for reply 1012 and table event
// 1041, the table queue for everything else. Nothing for a frame that ReadIncomingFrame
// refuses; the parameter is not copied.
enum class FrameRoute { Table, Emoticon };
std::optional<FrameRoute> RouteOfFrame(std::string_view bytes);

// The outgoing frame text for request `command` with the parameter object `dataObj`, both
// serialised compactly, members in the order given; text that is not UTF-8 is replaced.
std::string BuildOutgoingFrame(int32_t command, const nlohmann::ordered_json& dataObj);

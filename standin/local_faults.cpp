/*
 * Turns the text of one fault switch into a Fault by splitting off the kind at the first colon,
 * then reading that kind's own fields and refusing the text at the first part that does not fit.
 */
#include "standin/local_faults.h"

#include <charconv>

namespace standin {
namespace {

// Accepts a whole, non-negative decimal number: "12" gives 12, while "", "-3" and "12x" give
// nullopt, because from_chars has to stop exactly at the end of the text.
std::optional<int64_t> Number(const std::string& s) {
  int64_t v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0)
    return std::nullopt;
  return v;
}

bool IsStage(const std::string& s) {
  return s == "STS" || s == "THE" || s == "FOR" || s == "STE" || s == "END";
}

}  // namespace

std::optional<Fault> ParseFault(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Fault> {
    if (error) *error = "fault " + text + ": " + why;
    return std::nullopt;
  };
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return fail("expected KIND:...");
  const std::string kind = text.substr(0, colon);
  const std::string rest = text.substr(colon + 1);
  Fault f;
  if (kind == "drop" || kind == "malformed") {
    f.kind = kind == "drop" ? Fault::Kind::Drop : Fault::Kind::Malformed;
    const size_t at = rest.find('@');
    // Without an "@", `at` is npos and substr takes the whole rest: "THE@3" gives stage THE and
    // hand 3, "THE" keeps hand 1.
    f.stage = rest.substr(0, at);
    if (!IsStage(f.stage)) return fail("the stage is one of STS, THE, FOR, STE, END");
    if (at != std::string::npos) {
      const auto hand = Number(rest.substr(at + 1));
      if (!hand || *hand < 1) return fail("the hand is a number from 1");
      f.hand = static_cast<int>(*hand);
    }
    return f;
  }
  if (kind == "delay") {
    const size_t second = rest.find(':');
    const auto command = Number(rest.substr(0, second));
    // "1006:250" gives command 1006 and 250 ms; with no second colon ms stays empty and the switch
    // is refused.
    const auto ms = second == std::string::npos ? std::nullopt : Number(rest.substr(second + 1));
    if (!command || !ms) return fail("expected delay:COMMAND:MS");
    f.kind = Fault::Kind::Delay;
    f.command = static_cast<int>(*command);
    f.delayMs = *ms;
    return f;
  }
  return fail("the kind is drop, malformed or delay");
}

}  // namespace standin

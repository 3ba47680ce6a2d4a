#pragma once
// Fault switches of the local game server, for tests and for a curious user:
//   drop:STAGE[@HAND]       cuts the human players' connections when hand HAND (the first by
//                           default) reaches STAGE (STS, THE, FOR, STE or END), once
//   malformed:STAGE[@HAND]  sends them frames no client can read at that point, once
//   delay:COMMAND:MS        holds every reply to request COMMAND this many milliseconds
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct Fault {
  enum class Kind { Drop, Malformed, Delay };
  Kind kind = Kind::Drop;
  std::string stage;  // Drop, Malformed
  int hand = 1;
  int command = 0;  // Delay
  int64_t delayMs = 0;
  bool fired = false;
};

// Parses one switch; nullopt (with `error`) when it is not one of the forms above.
std::optional<Fault> ParseFault(const std::string& text, std::string* error);

}  // namespace standin

// Fuzzes the table's own message handlers: frames go through the socket's message event, the
// receive queues, the stage gate and the dispatcher to the registered table handlers, which
// parse them and change a live table (the client's own table scene, the local player seated
// in a running hand, his tiles dealt). Every input starts from a fresh client, so that what
// one input leaves behind cannot hide or fake a fault of the next.
//
// The input is one or more messages separated by NUL bytes; the first byte picks the stage the
// hand is in when the messages arrive ("THE", "FOR", "STE" or "NON", low two bits) and how fast
// game time runs against the frames (next two bits). A handler that throws is a fault: the
// readers of server input must not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "net/network_manager.h"
#include "testsupport/live_table.h"

namespace {

// Frames stepped after the input's messages; the game clock runs faster than the frames so
// that the longer handlers (a countdown, a result show) run to their end in few of them.
constexpr int kFramesAfterInput = 120;
constexpr double kTimeScales[] = {4, 2, 8, 1};
const char* const kStages[] = {"THE", "FOR", "STE", "NON"};

void FailOnErrors(const eng::Engine& engine) {
  if (engine.errors().empty()) return;
  for (const auto& e : engine.errors()) std::fprintf(stderr, "engine error: %s\n", e.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  NetworkManager::SetTransport(nullptr);  // every API call fails as if nothing answered
  auto w =
      std::make_unique<livetable::LiveTable>(kStages[data[0] & 3], kTimeScales[(data[0] >> 2) & 3]);
  FailOnErrors(w->engine);
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (int messages = 0; messages < 64; ++messages) {
    const size_t cut = rest.find('\0');
    w->Receive(std::string(rest.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  w->Step(kFramesAfterInput);
  FailOnErrors(w->engine);
  return 0;
}

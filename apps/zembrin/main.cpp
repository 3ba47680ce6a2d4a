// The client runner's command line: see runner.h.
#include <cstdio>
#include <string>

#include "runner.h"

namespace {
void println(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed line by line, so a reader on a pipe sees each trace line when it happens.
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "zembrin: %s\n", error.c_str());
    std::fprintf(
        stderr,
        "usage: zembrin [--local [--seed N] [--fault SPEC]...] [--fast] [--window]\n"
        "               [--config FILE] [--api URL] [--image URL] [--info URL]\n"
        "               [--data-dir DIR] [--platform CODE] [--resources DIR] [--script FILE|-]\n");
    // The same exit code Runner::Run() gives when its options cannot be used.
    return 2;
  }
  Runner runner(std::move(*options), println);
  const int code = runner.Run();
  // Run() leaves its reason here both for a start that failed (2) and for a script that failed
  // (1).
  if (!runner.error().empty()) std::fprintf(stderr, "zembrin: %s\n", runner.error().c_str());
  return code;
}

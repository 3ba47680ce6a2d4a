#pragma once
// Command line and settings file of the runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunnerOptions {
  std::string configFile;
  std::string api, image, info;  // base address overrides
  std::string dataDir;
  std::string platform;
  std::string resources;
  std::string script;      // a file, or "-" for standard input
  std::string scriptText;  // the script itself, in place of a file (tests)
  bool local = false;
  bool window = false;  // play in a window
  // Steps the engine as fast as it goes on a virtual clock, waiting only for the network.
  bool fast = false;
  // The local game server's shuffles and players; random when not given.
  std::optional<uint64_t> seed;
  std::vector<std::string> faults;  // the local game server's fault switches
};

// Parses argv; on a usage error returns nullopt and fills `error`.
std::optional<RunnerOptions> ParseOptions(int argc, char** argv, std::string* error);
// Applies the settings file (JSON) and the overrides to the app's settings.
bool ApplySettings(const RunnerOptions& o, std::string* error);

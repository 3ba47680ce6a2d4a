#pragma once
// Command line and settings file of the runner.
#include <optional>
#include <string>

struct RunnerOptions {
  std::string configFile;
  std::string api, image, info;  // base address overrides
  std::string dataDir;
  std::string platform;
  std::string resources;
  std::string script;  // a file, or "-" for standard input
  bool local = false;
  bool window = false;  // play in a window
};

// Parses argv; on a usage error returns nullopt and fills `error`.
std::optional<RunnerOptions> ParseOptions(int argc, char** argv, std::string* error);
// Applies the settings file (JSON) and the overrides to the app's settings.
bool ApplySettings(const RunnerOptions& o, std::string* error);

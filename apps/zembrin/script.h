#pragma once
// The runner's script: one command a line, run against the live client frame by frame.
//   wait SECONDS | waitfor scene NAME [SECONDS] | waitfor text TEXT [SECONDS]
//   waitfor shown NAME [SECONDS] | tap NAME | toggle NAME on|off | type NAME TEXT
//   key back | dump | shot FILE.png | quit
// NAME is an object's name (the first active one), NAME[k] (the k-th active object of that
// name in scene order, from 0) or a slash path from a root; dump prints [k] where names
// repeat.
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;  // the rest of the line, split; `rest` keeps it whole
  std::string rest;
};

// Parses a script; a malformed line yields an error text.
std::vector<ScriptCommand> ParseScript(std::istream& in, std::string* error);

class ScriptRunner {
 public:
  using Print = std::function<void(const std::string&)>;
  ScriptRunner(eng::Engine& engine, std::vector<ScriptCommand> commands, Print print);

  // Runs what can run in this frame. Returns false once the script has ended.
  bool Step();
  bool failed() const { return failed_; }
  bool quitRequested() const { return quit_; }
  // Writes the current frame to a picture file (`shot`); false on failure. Without one,
  // `shot` fails the script.
  void setShooter(std::function<bool(const std::string& file)> f) { shoot_ = std::move(f); }
  const std::string& failure() const { return failure_; }

 private:
  bool runOne(const ScriptCommand& c);  // true when the command is complete
  void fail(const ScriptCommand& c, const std::string& why);
  bool textVisible(const std::string& text) const;
  eng::GameObject* lookup(const std::string& ref) const;
  void dump() const;

  eng::Engine& engine_;
  std::vector<ScriptCommand> commands_;
  Print print_;
  size_t next_ = 0;
  std::optional<double> deadline_;
  bool failed_ = false;
  bool quit_ = false;
  std::string failure_;
  std::function<bool(const std::string&)> shoot_;
};

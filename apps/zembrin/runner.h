#pragma once
// The client runner: the engine with the client's scenes, driven at 30 frames per second in
// real time (or, with `fast`, as fast as it goes on a virtual clock), a trace of what the
// player is shown, optionally a script played against the live client, and with `local` the
// embedded local servers ticked on the client's clock.
#include <functional>
#include <memory>
#include <string>

#include "options.h"

namespace eng {
class Engine;
}
namespace standin {
class LocalServers;
struct LocalServersOptions;
}  // namespace standin

class Runner {
 public:
  using Print = std::function<void(const std::string&)>;
  // Scripts for the local servers, in parts: from the first run to a new table of `seats`
  // seats at the first stake open to any balance; one hand in which the player checks or calls
  // on each of his turns, until its result is shown; leaving the table for the lobby.
  static std::string ScriptToTable(int seats);
  static std::string ScriptHand(int seats);
  static std::string ScriptLeave();
  // The built-in script of --local without a script: to a five-seat table, one hand, back.
  static std::string LocalDemo();

  Runner(RunnerOptions options, Print print);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs until the script ends or the app quits: 0, 1 when the script failed, 2 when the
  // options or the script could not be taken.
  int Run();
  // Run() in parts, for callers that watch the frames: Start (false when the options or the
  // script could not be taken), Step once a frame until it returns false, then Finish for the
  // exit code. Step keeps real time only when the runner is not fast.
  bool Start();
  bool Step();
  int Finish();

  // Adjusts the local servers before they start (benchmarks).
  std::function<void(standin::LocalServersOptions&)> configureLocal;
  // The local servers with `local` (tests read the accounts); else none.
  standin::LocalServers* local() const { return local_.get(); }
  eng::Engine* engine() const;
  // The CPU the client's frames took on the stepping thread (without the local servers, the
  // I/O pacing or the script), for benchmarks.
  double clientCpuSeconds() const { return clientCpu_; }
  const std::string& error() const { return error_; }

 private:
  struct Session;
  RunnerOptions options_;
  Print print_;
  std::unique_ptr<standin::LocalServers> local_;
  std::unique_ptr<Session> session_;
  std::string error_;
  int exitCode_ = 0;
  double clientCpu_ = 0;
};

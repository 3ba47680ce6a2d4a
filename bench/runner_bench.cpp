// The client and its local servers in one process, run by the runner as fast as the engine
// steps (real I/O waited for, no frame kept waiting for real time):
//  - idle: the process's CPU per frame at a table between two hands, given as the share of
//    one core it takes at 30 frames per second;
//  - a whole hand at a seven-seat table (six computer players): the process's CPU from the
//    arrival at the table (the first hand starts three seconds later) to the end of the hand's
//    result show; the frames that only wait for an animation cost what an idle frame costs.
// CPU is the whole process's (every thread, the local servers' included), so it bounds the
// client's own.
#include <benchmark/benchmark.h>
#include <time.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "runner.h"
#include "standin/local_servers.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// To the table, one hand, and then the table left alone for the measures.
std::string Script(int seats) {
  return Runner::ScriptToTable(seats) + Runner::ScriptHand(seats) + "wait 600\n";
}

struct Session {
  std::vector<std::string> lines;
  Runner runner;
  explicit Session(int seats, int64_t handGap)
      : runner(Options(seats), [this](const std::string& l) { lines.push_back(l); }) {
    runner.configureLocal = [seats, handGap](standin::LocalServersOptions& o) {
      o.computers = seats - 1;
      o.times.resultBase += handGap;
    };
    if (!runner.Start()) throw std::runtime_error(runner.error());
  }
  static RunnerOptions Options(int seats) {
    RunnerOptions o;
    o.scriptText = Script(seats);
    o.local = true;
    o.fast = true;
    o.seed = 3;
    return o;
  }
  // Steps until a line beginning with `start` has been printed; false if the run ended.
  bool StepUntil(const std::string& start, int maxFrames = 30 * 300) {
    for (int i = 0; i < maxFrames; ++i) {
      for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return true;
      if (!runner.Step()) return false;
    }
    return false;
  }
  bool StepFrames(int n) {
    for (int i = 0; i < n; ++i)
      if (!runner.Step()) return false;
    return true;
  }
};

void BM_IdleAtTableBetweenHands(benchmark::State& state) {
  constexpr int kFrames = 30 * 20;
  for (auto _ : state) {
    // The next hand held back a minute, so the table idles once the result has been shown.
    Session s(5, 60000);
    if (!s.StepUntil("table result ") || !s.StepFrames(30 * 15)) {
      state.SkipWithError("no hand reached its result");
      return;
    }
    const double before = ProcessCpuSeconds();
    if (!s.StepFrames(kFrames)) {
      state.SkipWithError("the run ended");
      return;
    }
    const double perFrame = (ProcessCpuSeconds() - before) / kFrames;
    state.counters["cpu_us_per_frame"] = perFrame * 1e6;
    state.counters["core_percent_at_30fps"] = perFrame * 30 * 100;
  }
}
BENCHMARK(BM_IdleAtTableBetweenHands)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SevenSeatHand(benchmark::State& state) {
  // The result show: the pots' payout, the bookings' wait and the reset (about 12 s).
  constexpr int kResultShowFrames = 30 * 12;
  for (auto _ : state) {
    Session s(7, 0);
    if (!s.StepUntil("table seat ")) {
      state.SkipWithError("no table");
      return;
    }
    const double before = ProcessCpuSeconds();
    const int64_t frame0 = s.runner.engine()->time().frameCount();
    if (!s.StepUntil("table result ") || !s.StepFrames(kResultShowFrames)) {
      state.SkipWithError("no hand reached its result");
      return;
    }
    const double cpu = ProcessCpuSeconds() - before;
    const int64_t frames = s.runner.engine()->time().frameCount() - frame0;
    state.counters["hand_cpu_ms"] = cpu * 1000;
    state.counters["hand_frames"] = static_cast<double>(frames);
    state.counters["cpu_us_per_frame"] = cpu / static_cast<double>(frames) * 1e6;
  }
}
BENCHMARK(BM_SevenSeatHand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

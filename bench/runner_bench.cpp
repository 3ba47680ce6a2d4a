// The client and its local servers in one process, run by the runner as fast as the engine
// steps (real I/O waited for, no frame kept waiting for real time):
//  - BM_LocalTableIdle: the CPU per frame at a five-seat table between two hands,
//    given as the share of one core it takes at 30 frames per second (core_percent_at_30fps);
//  - BM_LocalHandSevenSeats: a whole hand at a seven-seat table (six computer players), from
//    the arrival at the table (the first hand starts three seconds later) to the end of the
//    hand's result show (hand_cpu_ms), and the same table idling afterwards; a frame that only
//    waits for an animation or a turn costs what an idle frame costs, so the hand's cost beyond
//    those waits is hand_cpu_ms less hand_frames idle frames (cpu_beyond_waits_ms).
// The figures are the client's own CPU: its frames on the stepping thread, without the local
// servers' refereeing, the pacing of the fast clock's I/O or the script. The whole process's
// (every thread, the local servers' included, so a bound of the client's) is given beside them.
#include <benchmark/benchmark.h>
#include <time.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "runner.h"
#include "standin/local_servers.h"

namespace {

struct Cpu {
  double process = 0;
  double client = 0;
  static double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
  static Cpu Now(const Runner& r) {
    return {Seconds(CLOCK_PROCESS_CPUTIME_ID), r.clientCpuSeconds()};
  }
  Cpu operator-(const Cpu& o) const { return {process - o.process, client - o.client}; }
};

// The next hand is held back this long, so that the table idles once a result has been shown.
constexpr int64_t kHandGapMs = 90000;
// The result show: the pots' payout, the bookings' wait and the reset (about 12 s).
constexpr int kResultShowFrames = 30 * 12;
constexpr int kIdleFrames = 30 * 20;

// To the table, one hand, and then the table left alone for the measures.
std::string Script(int seats) {
  return Runner::ScriptToTable(seats) + Runner::ScriptHand(seats) + "wait 600\n";
}

struct Session {
  std::vector<std::string> lines;
  Runner runner;
  explicit Session(int seats)
      : runner(Options(seats), [this](const std::string& l) { lines.push_back(l); }) {
    runner.configureLocal = [seats](standin::LocalServersOptions& o) {
      o.computers = seats - 1;
      o.times.resultBase += kHandGapMs;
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
  int64_t frame() const { return runner.engine()->time().frameCount(); }
  // CPU per frame over `frames` frames of a table between hands; false if the run ended.
  bool IdleFrameCost(Cpu* perFrame) {
    const Cpu before = Cpu::Now(runner);
    if (!StepFrames(kIdleFrames)) return false;
    const Cpu used = Cpu::Now(runner) - before;
    *perFrame = {used.process / kIdleFrames, used.client / kIdleFrames};
    return true;
  }
};

void BM_LocalTableIdle(benchmark::State& state) {
  for (auto _ : state) {
    Session s(5);
    Cpu perFrame;
    if (!s.StepUntil("table result ") || !s.StepFrames(kResultShowFrames) ||
        !s.IdleFrameCost(&perFrame)) {
      state.SkipWithError("no hand reached its result, or the run ended");
      return;
    }
    state.counters["cpu_us_per_frame"] = perFrame.client * 1e6;
    state.counters["core_percent_at_30fps"] = perFrame.client * 30 * 100;
    state.counters["process_core_percent_at_30fps"] = perFrame.process * 30 * 100;
  }
}
BENCHMARK(BM_LocalTableIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LocalHandSevenSeats(benchmark::State& state) {
  for (auto _ : state) {
    Session s(7);
    if (!s.StepUntil("table seat ")) {
      state.SkipWithError("no table");
      return;
    }
    const Cpu before = Cpu::Now(s.runner);
    const int64_t frame0 = s.frame();
    if (!s.StepUntil("table result ") || !s.StepFrames(kResultShowFrames)) {
      state.SkipWithError("no hand reached its result");
      return;
    }
    const Cpu hand = Cpu::Now(s.runner) - before;
    const auto frames = static_cast<double>(s.frame() - frame0);
    Cpu idle;
    if (!s.IdleFrameCost(&idle)) {
      state.SkipWithError("the run ended");
      return;
    }
    state.counters["hand_cpu_ms"] = hand.client * 1000;
    state.counters["hand_frames"] = frames;
    state.counters["idle_frame_us"] = idle.client * 1e6;
    state.counters["cpu_beyond_waits_ms"] = (hand.client - frames * idle.client) * 1000;
    state.counters["process_hand_cpu_ms"] = hand.process * 1000;
    state.counters["process_beyond_waits_ms"] = (hand.process - frames * idle.process) * 1000;
  }
}
BENCHMARK(BM_LocalHandSevenSeats)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

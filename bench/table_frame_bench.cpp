// What a table event costs the client beyond reading its text: the same frame parsed bare
// (the frame and the parameter text inside it), and handled at a live table (received, queued,
// let through the stage gate, dispatched, and its handler run to its end). Game time runs fast
// so that a handler's animations end in few frames; the cost of the frames themselves, measured
// at the same table while nothing happens, is taken off, so the figure is the event's own.
#include <time.h>

#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "testsupport/live_table.h"

namespace {

using livetable::Frame;
using livetable::kMe;
using nlohmann::ordered_json;

constexpr double kTimeScale = 8;
constexpr int kSettleLimit = 600;
constexpr int kQuietFrames = 60;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Another player's call in the third stage; the turn goes on to the local player.
std::string BetEvent() {
  ordered_json p = {{"roomNo", "R-1"},
                    {"gameNo", "G-1"},
                    {"stage", "THE"},
                    {"totalBetAmt", 900},
                    {"betPlayer", kMe},
                    {"betStartTime", 0},
                    {"betCurTime", 0},
                    {"bet",
                     {{"sessionId", 12},
                      {"betStatus", "CAL"},
                      {"betAmt", 100},
                      {"cashAmt", 4800},
                      {"totalBetAmt", 300},
                      {"stageBetAmt", 100}}}};
  return Frame(1020, 1034, p);
}

ordered_json ResultPlayer(int64_t id, double cash, const char* rank, int left, int right) {
  ordered_json card = ordered_json::array();
  for (auto [top, bottom] : {std::pair{1, 2}, {3, 4}, {0, 6}, {5, 5}})
    card.push_back({{"top", top}, {"bottom", bottom}});
  return {{"sessionId", id}, {"cashAmt", cash}, {"rank", rank},  {"chocoAmt", 0},
          {"card", card},    {"left", left},    {"right", right}};
}

// The hand's end: the local player wins the main pot, another the side pot.
std::string ResultEvent() {
  auto winner = [](int64_t id, double win) {
    return ordered_json{{"sessionId", id},
                        {"winAmt", win},
                        {"winDealerAmt", 0},
                        {"winRoomPotAmt", 0},
                        {"roomPotAmt", 0}};
  };
  ordered_json p;
  p["roomNo"] = "R-1";
  p["gameNo"] = "G-1";
  p["roomPotGame"] = "N";
  p["player"] = ordered_json::array({ResultPlayer(kMe, 6300, "HIC", 3, 7),
                                     ResultPlayer(11, 4500, "HIC", 2, 1),
                                     ResultPlayer(12, 5200, "HIC", 9, 0)});
  p["winner"] = ordered_json::array(
      {ordered_json::array({winner(kMe, 1300)}), ordered_json::array({winner(12, 200)})});
  p["pot"] = ordered_json::array(
      {{{"potType", "M"},
        {"totalPotAmt", 1300},
        {"winners", ordered_json::array({{{"sessionId", kMe}, {"winPotAmt", 1300}}})}},
       {{"potType", "S"},
        {"totalPotAmt", 200},
        {"winners", ordered_json::array({{{"sessionId", 12}, {"winPotAmt", 200}}})}}});
  return Frame(1020, 1037, p);
}

struct Event {
  const char* stage;  // the hand's stage the event arrives in
  std::string frame;
  bool (*seen)(const GameManager&);  // the table shows the event at some frame
};

Event Pick(int kind) {
  if (kind == 0)
    return {"THE", BetEvent(), [](const GameManager& gm) { return gm.totalBetAmt == 900; }};
  return {"FOR", ResultEvent(), [](const GameManager& gm) { return gm.isResult; }};
}

void BM_TableFrameParse(benchmark::State& state, int kind) {
  const std::string frame = Pick(kind).frame;
  for (auto _ : state) {
    auto outer = nlohmann::json::parse(frame, nullptr, false);
    auto inner =
        nlohmann::json::parse(outer["parameter"].get_ref<const std::string&>(), nullptr, false);
    benchmark::DoNotOptimize(inner);
  }
}

void BM_TableFrameHandled(benchmark::State& state, int kind) {
  const Event event = Pick(kind);
  NetworkManager::SetTransport(nullptr);  // API calls fail as if nothing answered
  livetable::LiveTable table(event.stage, kTimeScale);
  NetworkManager* nm = table.nm;
  eng::Scheduler& tasks = table.engine.scheduler();
  size_t idleTasks = 0;
  // The hand as it was before the event, and the table quiet: what runs then runs anyway.
  auto before = [&] {
    table.Rejoin(event.stage);
    table.Step(kQuietFrames);
    idleTasks = tasks.liveCount();
  };
  bool seen = false;
  auto settled = [&] {
    seen = seen || event.seen(*table.gm);
    return nm->reciveByte.Count() == 0 && tasks.liveCount() <= idleTasks;
  };

  // What a frame costs while nothing happens at this table.
  before();
  constexpr int kIdleFrames = 300;
  const double idleStart = CpuSeconds();
  table.Step(kIdleFrames);
  const double idlePerFrame = (CpuSeconds() - idleStart) / kIdleFrames;

  int framesTotal = 0;
  for (auto _ : state) {
    before();
    seen = false;
    const double start = CpuSeconds();
    table.Receive(event.frame);
    table.Step(1);
    const int frames = 1 + table.StepUntil(settled, kSettleLimit);
    const double spent = CpuSeconds() - start;
    if (frames > kSettleLimit || !seen) {
      state.SkipWithError(seen ? "the handler never ended" : "the table never showed the event");
      break;
    }
    framesTotal += frames;
    state.SetIterationTime(std::max(0.0, spent - frames * idlePerFrame));
  }
  state.counters["frames"] = benchmark::Counter(framesTotal, benchmark::Counter::kAvgIterations);
  state.counters["idle_frame_us"] = idlePerFrame * 1e6;
  if (!table.engine.errors().empty()) state.SkipWithError(table.engine.errors().front().c_str());
}

BENCHMARK_CAPTURE(BM_TableFrameParse, Bet, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TableFrameParse, Result, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TableFrameHandled, Bet, 0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TableFrameHandled, Result, 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

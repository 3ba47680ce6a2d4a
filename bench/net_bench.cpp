// The game-server connection's receive path against the stand-in on loopback:
//  - how many frames per second the message event queues (socket thread),
//  - how many frames per second the receive task dispatches when the engine steps as fast
//    as it can (one table frame per engine frame by design),
//  - the client's CPU per engine frame while a table connection idles (heartbeat only).
#include <benchmark/benchmark.h>

#include "testsupport/net_world.h"

namespace {

using namespace std::chrono_literals;

eng::Task Count(int64_t* n, int32_t, std::string) {
  ++*n;
  co_return;
}

struct Table {
  zbtest::NetWorld w;
  int64_t handled = 0;
  Table() {
    w.nm->handlers.AnotherBetting = [this](int32_t code, std::string p) {
      return Count(&handled, code, std::move(p));
    };
    if (!w.sitAtLoadedTable()) throw std::runtime_error("no connection to the stand-in");
    w.h.step(2);
  }
  std::vector<std::string> Frames(size_t n) const {
    nlohmann::ordered_json p;
    p["roomNo"] = "R-100";
    p["sessionId"] = 4242;
    p["betStatus"] = "CAL";
    p["betAmt"] = 1000.0;
    p["totalBetAmt"] = 52000.0;
    return std::vector<std::string>(n, standin::ServerFrame(1020, 1034, p));
  }
};

void BM_MessageEventFromStandin(benchmark::State& state) {
  Table t;
  const size_t n = static_cast<size_t>(state.range(0));
  const auto frames = t.Frames(n);
  for (auto _ : state) {
    t.w.server.PushAll(0, frames);
    if (!zbtest::NetWorld::waitReal([&] { return t.w.nm->reciveByte.Count() >= n; }, 30s))
      state.SkipWithError("frames did not arrive");
    state.PauseTiming();
    t.w.nm->reciveByte.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_MessageEventFromStandin)->Arg(5000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DispatchFromStandin(benchmark::State& state) {
  Table t;
  const size_t n = static_cast<size_t>(state.range(0));
  const auto frames = t.Frames(n);
  for (auto _ : state) {
    const int64_t target = t.handled + static_cast<int64_t>(n);
    t.w.server.PushAll(0, frames);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (t.handled < target && std::chrono::steady_clock::now() < deadline) t.w.h.engine().Step();
    if (t.handled < target) state.SkipWithError("frames were not dispatched");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_DispatchFromStandin)->Arg(5000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_IdleTableFrame(benchmark::State& state) {
  Table t;
  for (auto _ : state) t.w.h.engine().Step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleTableFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One engine frame under a realistic load: 2,000 live objects, 500 waiting tasks (frame,
// seconds and condition waits) and 200 pending delayed calls.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

struct Idle : eng::Component {
  int n = 0;
  void Update() override { ++n; }
};

eng::Task frameLoop() {
  for (;;) co_await eng::NextFrame();
}
eng::Task secondsLoop(double s) {
  for (;;) co_await eng::WaitForSeconds(s);
}
eng::Task conditionLoop(const bool* flag) {
  for (;;) {
    co_await eng::WaitUntil([flag] { return *flag; });
    co_await eng::NextFrame();
  }
}

void BM_EngineFrame(benchmark::State& state) {
  eng::Engine e;
  static bool never = false;
  std::vector<Idle*> owners;
  for (int i = 0; i < 2000; ++i) {
    auto* parent = i % 10 == 0 ? nullptr : e.FindObjectOfType<Idle>()->gameObject();
    owners.push_back(e.CreateObject("obj" + std::to_string(i), parent)->AddComponent<Idle>());
  }
  for (int i = 0; i < 500; ++i) {
    Idle* o = owners[i * 4];
    switch (i % 3) {
      case 0: o->StartCoroutine(frameLoop()); break;
      case 1: o->StartCoroutine(secondsLoop(0.5 + i % 7)); break;
      default: o->StartCoroutine(conditionLoop(&never)); break;
    }
  }
  for (int i = 0; i < 200; ++i) owners[i * 3 + 1]->Invoke([] {}, 1e6 + i);
  for (auto _ : state) e.Step();
  state.counters["tasks"] = static_cast<double>(e.scheduler().liveCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One engine frame under a realistic load: 2,000 live objects, 500 waiting tasks (frame,
// seconds and condition waits), 200 pending delayed calls and 200 running tweens (moves,
// scales, rotations, fades and fills; long enough never to finish).
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/tween_values.h"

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
      case 0:
        o->StartCoroutine(frameLoop());
        break;
      case 1:
        o->StartCoroutine(secondsLoop(0.5 + i % 7));
        break;
      default:
        o->StartCoroutine(conditionLoop(&never));
        break;
    }
  }
  for (int i = 0; i < 200; ++i) owners[i * 3 + 1]->Invoke([] {}, 1e6 + i);
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* o = owners[i * 7 + 2]->gameObject();
    const float d = 1e6f + static_cast<float>(i);
    switch (i % 5) {
      case 0:
        eng::tween::LocalMoveTo(o, {100, 200, 0}, d);
        break;
      case 1:
        eng::tween::ScaleTo(o, 2, d);
        break;
      case 2:
        eng::tween::RotateTo(o, {0, 0, 270}, d);
        break;
      case 3:
        eng::tween::FadeTo(o->AddComponent<eng::Image>(), 0, d);
        break;
      default:
        eng::tween::FillTo(o->AddComponent<eng::Image>(), 0, d);
        break;
    }
  }
  for (auto _ : state) e.Step();
  state.counters["tasks"] = static_cast<double>(e.scheduler().liveCount());
  state.counters["tweens"] = static_cast<double>(eng::tween::RunningCount(e));
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// How a frame's cost grows with the scene: `range(0)` objects, each with one updating
// component, in trees of ten (a root and nine children), as a screen's panels are built.
// A frame should cost the same per object at every size.
void BM_EngineFrameObjects(benchmark::State& state) {
  eng::Engine e;
  const int count = static_cast<int>(state.range(0));
  eng::GameObject* root = nullptr;
  for (int i = 0; i < count; ++i) {
    eng::GameObject* o = e.CreateObject("obj" + std::to_string(i), i % 10 == 0 ? nullptr : root);
    if (i % 10 == 0) root = o;
    o->AddComponent<Idle>();
  }
  e.Step();  // Awake and Start happen once, not in the measured frames
  for (auto _ : state) e.Step();
  state.counters["us_per_1000_objects"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrameObjects)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Start-up as the player sees it, with the engine stepped as fast as it goes: a new engine,
// the client's scenes and services, the splash screen, up to the log-in scene active. The
// splash's own timed show passes on the virtual clock, so the figure is the client's CPU cost
// of starting, not the show's length (reported beside it as game seconds).
#include <benchmark/benchmark.h>

#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"

namespace {

void BM_StartUpToLogin(benchmark::State& state) {
  double gameSeconds = 0;
  for (auto _ : state) {
    zbtest::FakeHttpScope http;
    zbtest::Harness h;
    RegisterClientScenes(h.engine());
    CommonFunction::Instance();
    LoadingScene* loading = LoadingScene::Instance();
    h.engine().scenes().LoadScene("Splash");
    int frames = 0;
    while (!(loading->isLoading && loading->curSceneName == "Login") && frames < 3000) {
      h.step();
      ++frames;
    }
    if (frames >= 3000) state.SkipWithError("the log-in scene never came");
    gameSeconds = h.engine().time().time();
  }
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_StartUpToLogin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

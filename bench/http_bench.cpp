// Form POSTs per second through the libcurl transport against the loopback stand-in, one
// at a time and eight in flight. The stand-in answers a small JSON object; its own cost
// (parsing, recording) is part of the figure.
#include <benchmark/benchmark.h>

#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"

namespace {

void BM_CurlFormPost(benchmark::State& state) {
  standin::HttpStandin server;
  server.Set("/api/game/accessReg",
             standin::Answer::Json({{"code", 0}, {"data", {{"result", "Y"}}}}));
  platform::CurlHttpTransport transport;
  platform::HttpRequest request;
  request.url = server.apiUrl() + "/game/accessReg";
  request.form = {{"siteCode", "1"},    {"sessionId", "9007199254740993"},
                  {"gameCode", "C03"},  {"gsCode", "GS01"},
                  {"pltCode", "AND"},   {"authCode", "0cc175b9c0f1b6a831c399e269772661"},
                  {"version", "1.0.3"}, {"roomNo", "1207"}};
  const int inFlight = static_cast<int>(state.range(0));
  int64_t failed = 0;
  for (auto _ : state) {
    int remaining = inFlight;
    for (int i = 0; i < inFlight; ++i) {
      transport.Start(request, [&](platform::HttpResult r) {
        --remaining;
        if (r.networkError || r.status != 200) ++failed;
      });
    }
    while (remaining > 0) transport.Pump();
  }
  state.SetItemsProcessed(state.iterations() * inFlight);
  if (failed > 0) state.SkipWithError("some requests failed");
}
BENCHMARK(BM_CurlFormPost)->Arg(1)->Arg(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

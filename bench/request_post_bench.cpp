// Cost of one API call through RequestPost: against the loopback stand-in over libcurl (a
// real round trip, frames stepped as fast as they go), the same form posted by bare libcurl
// to the same stand-in (what the round trip itself costs), and on an in-process transport that
// answers at once (the routine's own overhead: two frames per call, no I/O).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "net/network_manager.h"
#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"

namespace {

// Answers every request at the next Pump with the same JSON body.
class InstantTransport : public platform::HttpTransport {
 public:
  Id Start(platform::HttpRequest, Done done) override {
    pending_.push_back(std::move(done));
    return ++last_;
  }
  void Cancel(Id) override {}
  void Pump() override {
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& d : due) {
      platform::HttpResult r;
      r.status = 200;
      r.body = R"({"code":0,"data":{"n":1}})";
      d(std::move(r));
    }
  }

 private:
  std::vector<Done> pending_;
  Id last_ = 0;
};

WWWForm BenchForm() {
  WWWForm f;
  f.AddField("siteCode", 1);
  f.AddField("sessionId", int64_t{9007199254740993});
  f.AddField("gameCode", "C03");
  f.AddField("authCode", "0123456789abcdef");
  return f;
}

// Runs one call to the end; false when it did not answer.
bool OneCall(eng::Engine& e, NetworkManager* net, const std::string& url, const WWWForm& form) {
  auto outcome = std::make_shared<RequestOutcome>();
  eng::TaskHandle h = e.StartTask(net->RequestPost(url, form, nullptr, false, outcome));
  while (h.running()) e.Step();
  return outcome->answered();
}

void BM_RequestPostStandin(benchmark::State& state) {
  standin::HttpStandin server;
  server.Set("/api/game/gameLobby", standin::Answer::Json({{"code", 0}, {"data", {{"n", 1}}}}));
  eng::EngineOptions o;
  o.realTime = true;
  eng::Engine e(o);
  NetworkManager::SetTransport(std::make_shared<platform::CurlHttpTransport>());
  NetworkManager* net = NetworkManager::Instance();
  const std::string url = server.apiUrl() + "/game/gameLobby";
  const WWWForm form = BenchForm();
  for (auto _ : state)
    if (!OneCall(e, net, url, form)) state.SkipWithError("no answer");
  state.SetItemsProcessed(state.iterations());
  NetworkManager::SetTransport(nullptr);
}
BENCHMARK(BM_RequestPostStandin)->UseRealTime();

size_t Discard(char*, size_t size, size_t n, void*) {
  return size * n;
}

// The same form, url-encoded and posted on one reused easy handle (its connection kept).
void BM_BareCurlFormPost(benchmark::State& state) {
  standin::HttpStandin server;
  server.Set("/api/game/gameLobby", standin::Answer::Json({{"code", 0}, {"data", {{"n", 1}}}}));
  const std::string url = server.apiUrl() + "/game/gameLobby";
  CURL* easy = curl_easy_init();
  std::string body;
  const WWWForm form = BenchForm();
  for (const platform::FormField& f : form.fields()) {
    char* v = curl_easy_escape(easy, f.value.c_str(), static_cast<int>(f.value.size()));
    body += (body.empty() ? "" : "&") + f.name + "=" + v;
    curl_free(v);
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  for (auto _ : state) {
    long status = 0;
    if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("no answer");
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) state.SkipWithError("not answered with 200");
  }
  curl_easy_cleanup(easy);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareCurlFormPost)->UseRealTime();

void BM_RequestPostInProcess(benchmark::State& state) {
  eng::Engine e;
  NetworkManager::SetTransport(std::make_shared<InstantTransport>());
  NetworkManager* net = NetworkManager::Instance();
  const WWWForm form = BenchForm();
  for (auto _ : state)
    if (!OneCall(e, net, "https://api.test/game/gameLobby", form)) state.SkipWithError("no answer");
  state.SetItemsProcessed(state.iterations());
  NetworkManager::SetTransport(nullptr);
}
BENCHMARK(BM_RequestPostInProcess);

}  // namespace

BENCHMARK_MAIN();

// Text lookups as the lobby makes them: 100,000 LocalLanguage calls over a mix of sheets,
// elements, both languages and formatted texts, on the shipped table. The per-frame label
// renderers make up to six lookups each per frame, so a lookup must cost far less than a
// frame. The uncached variant runs the two XPath selections of every lookup, for scale.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/language_manager.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "testsupport/harness.h"

namespace {

constexpr int kLookups = 100000;

struct Element {
  std::string sheet;
  std::string id;
  bool withArgs;
};

const std::vector<Element>& Mix() {
  static const std::vector<Element> mix = {
      {"S02", "142", false}, {"S02", "143", false}, {"S02", "129", false}, {"S02", "130", false},
      {"S02", "124", false}, {"S02", "126", false}, {"S01", "02", false},  {"S02", "40", false},
      {"S02", "06", true},   {"S02", "03", true},   {"S02", "11", false},  {"S02", "999", true},
  };
  return mix;
}

void ReportPerLookup(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kLookups);
  // Seconds per lookup, printed with an SI prefix ("95n" is 95 ns).
  state.counters["per_lookup"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLookups,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LocalLanguageCached(benchmark::State& state) {
  zbtest::Harness h;
  LanguageManager* lang = LanguageManager::Instance();
  UserData* user = UserData::Instance();
  const std::string languages[2] = {"nat", "eng"};
  const auto& mix = Mix();
  for (auto _ : state) {
    for (int i = 0; i < kLookups; ++i) {
      const Element& e = mix[static_cast<size_t>(i) % mix.size()];
      user->languageType = languages[(i / 64) & 1];  // the player switches now and then
      std::string text = e.withArgs ? lang->LocalLanguage(e.sheet, e.id, {"12.5K", 7})
                                    : lang->LocalLanguage(e.sheet, e.id);
      benchmark::DoNotOptimize(text);
    }
  }
  ReportPerLookup(state);
}
BENCHMARK(BM_LocalLanguageCached)->Unit(benchmark::kMillisecond);

void BM_LanguageTableUncached(benchmark::State& state) {
  zbtest::Harness h;
  com::qx::game::Language* table = LanguageManager::Instance()->language.get();
  const char* languages[2] = {"nat", "eng"};
  const auto& mix = Mix();
  for (auto _ : state) {
    for (int i = 0; i < kLookups; ++i) {
      const Element& e = mix[static_cast<size_t>(i) % mix.size()];
      std::string text =
          table->LoadScene(e.sheet) ? table->GetElement(e.id, languages[(i / 64) & 1]) : "";
      benchmark::DoNotOptimize(text);
    }
  }
  ReportPerLookup(state);
}
BENCHMARK(BM_LanguageTableUncached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

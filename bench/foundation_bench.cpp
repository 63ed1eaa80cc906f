// The progress store's costs: one filed write with its save (the price every writer pays), and reading back
// the key registries at start-up. Counters give the share of a 60 fps frame budget.
//
// The files go to $RACKSHOT_BENCH_DIR, or the system's temporary folder (put it on the disk you care about).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/prefs/PrefsKeyRegistry.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/settings/LocalSettings.h"

namespace {

using QuorvaneGames::Packages::PrefsKeyRegistry;
using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Runs the body once per iteration and reports the mean cost as a share of a 60 Hz frame.
template <class Body>
void Measure(benchmark::State& state, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["frame_budget_pct"] =
      benchmark::Counter(100.0 * seconds / kFrameBudgetSeconds, benchmark::Counter::kAvgIterations);
}

std::filesystem::path BenchFolder() {
  const char* chosen = std::getenv("RACKSHOT_BENCH_DIR");
  std::filesystem::path base = (chosen && *chosen) ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
  auto folder = base / ("rackshot-store-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_StoreSetIntAndSave(benchmark::State& state) {
  auto folder = BenchFolder();
  engine::LocalSettings::Open(folder / engine::LocalSettings::kFileName);
  int value = 0;
  Measure(state, [&] { QuorvaneGamesCloudPrefs::SetInt("global", "Coins", ++value); });
  engine::LocalSettings::Close();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreSetIntAndSave)->Unit(benchmark::kMicrosecond);

// range(0): documents of 20 keys each, as the registries' stored text is read at start-up.
void BM_RegistryTextReadBack(benchmark::State& state) {
  PrefsKeyRegistry source;
  for (int document = 0; document < state.range(0); ++document)
    for (int key = 0; key < 20; ++key)
      source.File("document" + std::to_string(document), "key" + std::to_string(key));
  const std::string text = source.ToText();
  Measure(state, [&] {
    PrefsKeyRegistry registry;
    registry.FileFromText(text);
    benchmark::DoNotOptimize(registry);
  });
}
BENCHMARK(BM_RegistryTextReadBack)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

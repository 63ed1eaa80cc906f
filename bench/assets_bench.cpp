// Package load from the disk cache: request by address and version (a cache hit), open the zip, read the
// manifest and take one data object, through the real frame loop. Reported against the 1/60 s frame budget.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "platform/assets/PackageService.h"
#include "platform/engine/Core.h"

namespace {

using engine::assets::PackageObjectType;
using engine::assets::PackageResult;
using engine::assets::PackageService;

void BM_PackageLoadFromCache(benchmark::State& state) {
  engine::Engine engine;
  const auto folder = std::filesystem::temp_directory_path() / "rackshot-bench-packages";
  std::filesystem::remove_all(folder);
  PackageService service({}, folder);
  const std::string address = service.AddressOf("Sample");

  auto loadOnce = [&]() -> bool {
    bool done = false, loaded = false;
    service.Request(address, 1, [&](const PackageResult& result) {
      done = true;
      loaded = result.package && result.package->LoadObject("SampleData", PackageObjectType::Data) != nullptr;
    });
    engine.RunUntil([&] { return done; }, 50'000'000);
    return loaded;
  };
  if (!loadOnce()) {  // the first load downloads and fills the cache
    state.SkipWithError("the Sample package did not load (is the packages target built?)");
    return;
  }

  double seconds = 0.0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    service.UnloadAll();  // so that the request reaches the disk cache, not the loaded package
    const auto start = std::chrono::steady_clock::now();
    const auto firstFrame = engine::Time::frameCount();
    const bool loaded = loadOnce();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += engine::Time::frameCount() - firstFrame;
    if (!loaded) {
      state.SkipWithError("a cached load failed");
      break;
    }
  }
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frameBudgetShare"] = (seconds / iterations) / (1.0 / 60.0);
  state.counters["framesPerLoad"] = static_cast<double>(frames) / iterations;
  state.counters["cacheHits"] = service.cacheHits();
  state.counters["downloads"] = service.downloads();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PackageLoadFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// A cloud document round trip through the embedded database: the store's upload (a whole-document set of a
// player document of typical size plus the server-time update) and a server read of it, each answered on the
// main thread through the frame loop. Counters: frames per round trip and the round trip's wall time as a
// share of one 60 fps frame budget.
//
// The database file goes to $RACKSHOT_BENCH_DIR, or the system's temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/Core.h"

namespace {

std::filesystem::path BenchFolder(const std::string& name) {
  const char* chosen = std::getenv("RACKSHOT_BENCH_DIR");
  std::filesystem::path base = (chosen && *chosen) ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
  auto folder = base / ("rackshot-cloud-bench-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A "global" document as the store uploads it: typed keys, a client time and the server time.
engine::cloud::Fields PlayerDocument(int fieldCount, int round) {
  engine::cloud::Fields fields;
  for (int i = 0; i < fieldCount; ++i) {
    if (i % 3 == 0) fields["i#key" + std::to_string(i)] = std::int64_t{round + i};
    else if (i % 3 == 1) fields["f#key" + std::to_string(i)] = 0.5 * (round + i);
    else fields["s#key" + std::to_string(i)] = "value-" + std::to_string(round);
  }
  fields["clientTimestamp"] = engine::Clock::UtcNow();
  return fields;
}

void BM_CloudDocumentRoundTrip(benchmark::State& state) {
  const int fieldCount = static_cast<int>(state.range(0));
  const bool waitForWorkers = state.range(1) != 0;
  const auto folder = BenchFolder(std::to_string(fieldCount) + (waitForWorkers ? "-wait" : "-free"));
  engine::Engine engine;
  engine::Debug::SetStderrEnabled(false);
  engine::cloud::CloudConfig config;
  config.dataFolder = folder;
  config.seedFolder = (folder / "no-seeds").string();
  config.waitForWorkers = waitForWorkers;
  engine::cloud::LocalDocumentDatabase database(config, [] { return std::string("bench-user"); });
  const std::string path = "users/bench-user/dataCollection/global";

  long frames = 0;
  long failures = 0;
  int round = 0;
  for (auto _ : state) {
    int answers = 0;
    database.Set(path, PlayerDocument(fieldCount, ++round), [&](const engine::cloud::WriteResult& r) {
      ++answers;
      failures += !r.ok();
    });
    database.Update(path, {{"timestamp", engine::cloud::Value::ServerTimestamp()}},
                    [&](const engine::cloud::WriteResult& r) {
                      ++answers;
                      failures += !r.ok();
                    });
    database.Get(path, engine::cloud::Source::Server, [&](const engine::cloud::DocumentResult& r) {
      ++answers;
      failures += r.outcome() != engine::cloud::DocumentOutcome::Present;
    });
    while (answers < 3) {
      engine.Step();
      ++frames;
    }
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames_per_round_trip"] = benchmark::Counter(static_cast<double>(frames) / iterations);
  state.counters["failures"] = benchmark::Counter(static_cast<double>(failures));
  // Wall time of one round trip over a 60 fps frame: below 1 it fits inside a frame's worth of time.
  state.counters["share_of_frame_budget"] =
      benchmark::Counter(iterations / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CloudDocumentRoundTrip)
    ->ArgsProduct({{10, 100}, {0, 1}})
    ->ArgNames({"fields", "waitForWorkers"})
    ->UseRealTime()  // the work happens on the database's worker thread
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

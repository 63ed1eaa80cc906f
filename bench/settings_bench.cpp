// What one local settings write with its save costs, next to the floor set by the disk: a raw write of the
// same bytes followed by fdatasync. Game code saves after most writes, so this is the price of a store write.
//
// The files go to $RACKSHOT_BENCH_DIR, or the system's temporary folder (put it on the disk you care about).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/settings/LocalSettingsStore.h"

namespace {

std::filesystem::path BenchFolder(const std::string& name) {
  const char* chosen = std::getenv("RACKSHOT_BENCH_DIR");
  std::filesystem::path base = (chosen && *chosen) ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
  auto folder = base / ("rackshot-settings-bench-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The bytes one saved int setting amounts to: its key, its type name and its value.
std::string RecordBytes(const std::string& key, std::int32_t value) {
  std::string bytes = key + "int";
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  return bytes;
}

// Seconds per raw write + fdatasync, measured once for the ratio counter.
double RawSyncSeconds() {
  static const double seconds = [] {
    auto folder = BenchFolder("baseline");
    int fd = ::open((folder / "raw.bin").c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
    std::string bytes = RecordBytes("coins", 0);
    constexpr int kRounds = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
      if (::pwrite(fd, bytes.data(), bytes.size(), 0) < 0) break;
      ::fdatasync(fd);
    }
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fd);
    std::filesystem::remove_all(folder);
    return elapsed / kRounds;
  }();
  return seconds;
}

// range(0): how many keys each save carries.
void BM_LocalSettingsWriteAndSave(benchmark::State& state) {
  const auto keysPerSave = static_cast<int>(state.range(0));
  auto folder = BenchFolder("store");
  double baseline = RawSyncSeconds();
  {
    auto store = engine::LocalSettingsStore::OpenFile(folder / "local-settings.db");
    std::int32_t value = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      for (int k = 0; k < keysPerSave; ++k) store->SetInt("coins" + std::to_string(k), ++value);
      benchmark::DoNotOptimize(store->Save());
    }
    double perSave = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
    state.counters["saves_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_raw_fdatasync"] = perSave / baseline;
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LocalSettingsWriteAndSave)->Arg(1)->Arg(16)->UseRealTime();

void BM_RawWriteAndFdatasync(benchmark::State& state) {
  auto folder = BenchFolder("raw");
  int fd = ::open((folder / "raw.bin").c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
  std::int32_t value = 0;
  for (auto _ : state) {
    std::string bytes = RecordBytes("coins0", ++value);
    benchmark::DoNotOptimize(::pwrite(fd, bytes.data(), bytes.size(), 0));
    ::fdatasync(fd);
  }
  ::close(fd);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RawWriteAndFdatasync)->UseRealTime();

// A write without a save: what game code pays per SetInt before it asks for durability.
void BM_LocalSettingsWriteOnly(benchmark::State& state) {
  auto store = engine::LocalSettingsStore::OpenInMemory();
  std::int32_t value = 0;
  for (auto _ : state) store->SetInt("coins", ++value);
}
BENCHMARK(BM_LocalSettingsWriteOnly);

}  // namespace

BENCHMARK_MAIN();

// What one local settings write with its save costs, next to the floor set by the disk: a raw write of the
// same bytes followed by fdatasync. The game's frames do not wait for it (the commit runs on the store's writer
// thread), but it bounds how soon a save is durable.
//
// The files go to $RACKSHOT_BENCH_DIR, or the system's temporary folder (put it on the disk you care about).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// A save (its commit on the writer thread, waited for) next to a raw write + fdatasync of the same bytes, taken
// in turns in the same loop so that both see the same disk. range(0): how many keys each save carries.
void BM_LocalSettingsWriteAndSave(benchmark::State& state) {
  const auto keysPerSave = static_cast<int>(state.range(0));
  auto folder = BenchFolder("store");
  {
    auto store = engine::LocalSettingsStore::OpenFile(folder / "local-settings.db");
    int fd = ::open((folder / "raw.bin").c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
    std::int32_t value = 0;
    // As in a long session (the log is kept across runs): the log has wrapped at its checkpoint once. The raw
    // file is written once as well, so that it too is overwritten in place from the first timed write on.
    std::string warmBytes;
    for (int i = 0; i < 300; ++i) {
      warmBytes.clear();
      for (int k = 0; k < keysPerSave; ++k) {
        std::string key = "coins" + std::to_string(k);
        store->SetInt(key, ++value);
        warmBytes += RecordBytes(key, value);
      }
      store->Save();
    }
    benchmark::DoNotOptimize(::pwrite(fd, warmBytes.data(), warmBytes.size(), 0));
    ::fdatasync(fd);
    double saving = 0;
    double raw = 0;
    // Each turn's times as well: on a shared disk a few slow syncs move the means, the medians much less.
    std::vector<double> savings;
    std::vector<double> raws;
    for (auto _ : state) {
      std::string bytes;
      for (int k = 0; k < keysPerSave; ++k) {
        std::string key = "coins" + std::to_string(k);
        store->SetInt(key, ++value);
        bytes += RecordBytes(key, value);
      }
      auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(store->Save());
      savings.push_back(SecondsSince(start));
      saving += savings.back();
      start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(::pwrite(fd, bytes.data(), bytes.size(), 0));
      ::fdatasync(fd);
      raws.push_back(SecondsSince(start));
      raw += raws.back();
    }
    ::close(fd);
    const auto saves = static_cast<double>(state.iterations());
    state.counters["save_us"] = saving / saves * 1e6;
    state.counters["raw_fdatasync_us"] = raw / saves * 1e6;
    state.counters["x_raw_fdatasync"] = saving / raw;
    const double savingMedian = Median(savings);
    const double rawMedian = Median(raws);
    state.counters["save_p50_us"] = savingMedian * 1e6;
    state.counters["raw_fdatasync_p50_us"] = rawMedian * 1e6;
    state.counters["x_raw_fdatasync_p50"] = rawMedian > 0 ? savingMedian / rawMedian : 0.0;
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

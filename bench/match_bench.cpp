// A whole match as the game plays it headless: the built-in city loaded by name, both shooters, physics,
// animation and the screens, with a player who presses and releases from a script, from the countdown to the
// result. Reports simulated seconds per wall second, the frame cost at the median and the 99th percentile
// (microseconds), the mean frame cost as a share of a 60 fps frame, and the heap allocations the main thread
// makes per frame (counted by this program's own operator new), the running match and the result apart (see
// BM_WholeMatch). A second benchmark plays 100 whole matches
// in one process and reports the resident memory after the first and after the last.
//
// The saves go to $RACKSHOT_BENCH_DIR, or the system's temporary folder.
//
// With RACKSHOT_BENCH_ALLOC_TRACE set (to the number of call sites to show, or 1 for the default of 20), every
// allocation the main thread makes in a steady frame of the running match (not the result) is traced: at the end the call sites
// that allocated most are printed on stderr with their backtrace, most frequent first (pipe through c++filt).
//
// With RACKSHOT_BENCH_SLOW_FRAMES set (to a share of frames in percent, or 1 for the slowest 1%), the slowest
// steady frames of the whole match are printed on stderr: game time, wall cost, physics steps, allocations, and
// the cost split into the fixed steps (physics), updates with animation, late work with the screens, and the rest.

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Script.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/engine/scenes/World.h"

// --- allocation count ---------------------------------------------------------------------------------------
// Per thread, so that the workers of the service stand-ins do not count against the frame.

namespace {
thread_local std::uint64_t allocations = 0;

// --- allocation trace (RACKSHOT_BENCH_ALLOC_TRACE) ----------------------------------------------------------
constexpr int kTraceDepth = 24;
using Stack = std::vector<void*>;

struct Trace {
  bool wanted = false;     // the variable is set
  std::size_t sites = 20;  // how many to print
  std::map<Stack, std::uint64_t>* counts = nullptr;
  std::vector<Stack>* frame = nullptr;  // the current frame's, kept once the frame is known to be of the running match
};
Trace trace;
double slowFrames = 0.0;  // RACKSHOT_BENCH_SLOW_FRAMES: the share of frames to print, in percent
thread_local bool steady = false;   // set on the main thread while it plays a steady frame of the whole match
thread_local bool tracing = false;  // inside Record: what it allocates itself is neither counted nor traced

void Record() {
  tracing = true;
  void* frames[kTraceDepth];
  const int depth = ::backtrace(frames, kTraceDepth);
  if (!trace.frame) trace.frame = new std::vector<Stack>();
  // The first two frames are Record and the operator new of this file.
  trace.frame->emplace_back(frames + std::min(depth, 2), frames + depth);
  tracing = false;
}

// At the end of a traced frame: its call sites are counted when it was a frame of the running match, else dropped.
void EndTracedFrame(bool running) {
  if (!trace.frame || trace.frame->empty()) return;
  tracing = true;
  if (running) {
    if (!trace.counts) trace.counts = new std::map<Stack, std::uint64_t>();
    for (const Stack& stack : *trace.frame) ++(*trace.counts)[stack];
  }
  trace.frame->clear();
  tracing = false;
}

void Count() {
  if (tracing) return;
  ++allocations;
  if (steady) Record();
}

void PrintTrace() {
  if (!trace.counts) {
    std::fprintf(stderr, "allocation trace: no allocation in a frame of the running match\n");
    return;
  }
  tracing = true;
  std::vector<std::pair<std::uint64_t, const Stack*>> sites;
  std::uint64_t total = 0;
  for (const auto& [stack, count] : *trace.counts) {
    sites.emplace_back(count, &stack);
    total += count;
  }
  std::sort(sites.begin(), sites.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::fprintf(stderr, "allocation trace: %llu allocations in frames of the running match from %zu call sites\n",
               static_cast<unsigned long long>(total), sites.size());
  for (std::size_t i = 0; i < sites.size() && i < trace.sites; ++i) {
    std::fprintf(stderr, "--- %llu allocations:\n", static_cast<unsigned long long>(sites[i].first));
    std::fflush(stderr);
    const Stack& stack = *sites[i].second;
    ::backtrace_symbols_fd(stack.data(), static_cast<int>(stack.size()), STDERR_FILENO);
  }
  delete trace.counts;
  trace.counts = nullptr;
  delete trace.frame;
  trace.frame = nullptr;
  tracing = false;
}

void* Allocate(std::size_t size) {
  Count();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  const auto align = static_cast<std::size_t>(alignment);
  if (void* memory = std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align))
    return memory;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// Frames this long after the city is loaded are the steady match (the scene and its first screens are built).
constexpr double kSettleSeconds = 2.0;
// The result screen's panel: the frame it is first active in ends the running match, and the frames from there
// on (the result and the rewards, the end-of-match saves and analytics) are counted apart.
constexpr const char* kResultPanel = "RoundEndMenu";

std::filesystem::path BenchFolder() {
  const char* chosen = std::getenv("RACKSHOT_BENCH_DIR");
  std::filesystem::path base = (chosen && *chosen) ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
  auto folder = base / ("rackshot-match-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

std::string MatchScript() {
  std::string script = "wait 8\n";
  for (int shot = 0; shot < 26; ++shot) script += "press\nwait 1.1\nrelease\nwait 1.4\n";
  return script + "wait 12\n";
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// Marks where a frame's phases end (added after every other system, so its calls come last in each phase).
struct PhaseProbe final : engine::EngineSystem {
  std::chrono::steady_clock::time_point fixedEnd, updateEnd, lateEnd;
  void SampleInput() override { fixedEnd = std::chrono::steady_clock::now(); }
  void IKPass() override { updateEnd = std::chrono::steady_clock::now(); }
  void EndOfFrame() override { lateEnd = std::chrono::steady_clock::now(); }
};

// What one match measured frame by frame.
struct MatchRun {
  double simulated = 0.0;
  double wall = 0.0;
  std::vector<double> frameMicros;        // steady frames
  std::vector<std::uint64_t> frameAllocs;  // steady frames
  std::vector<double> frameGameTimes;      // steady frames, seconds after the city was asked for
  std::vector<std::uint64_t> frameSteps;   // steady frames, physics steps taken
  std::vector<std::array<double, 4>> frameParts;  // steady frames: fixed, update, late, rest (us)
  std::size_t resultFrom = 0;              // the first steady frame with the result screen open (or size())
  std::string error;
};

MatchRun PlayMatch(const std::filesystem::path& folder, const std::vector<app::Command>& commands,
                   bool traced = false) {
  MatchRun run;
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
  app::Options options;
  options.command = "run";
  options.dataDir = folder.string();
  options.logLevel = "none";
  app::Game game(options);
  if (!game.Start(run.error)) return run;
  app::Driver driver(game);
  std::ostringstream out;
  driver.Execute(*app::ParseCommand("wait 3", 1).command, out);
  driver.Execute(*app::ParseCommand("scene City1New", 2).command, out);
  const double startTime = engine::Time::unscaledTime();
  run.frameMicros.reserve(8192);
  run.frameAllocs.reserve(8192);
  auto last = std::chrono::steady_clock::now();
  std::uint64_t lastAllocations = allocations;
  std::uint64_t lastSteps = 0;
  PhaseProbe* probe = nullptr;
  const engine::GameObject* resultPanel = nullptr;  // looked up once, at the first steady frame
  bool lookedUp = false, inResult = false;
  const auto frames = game.engine().frameEnded.Subscribe([&] {
    const auto now = std::chrono::steady_clock::now();
    const std::uint64_t counted = allocations;
    const bool settled = engine::Time::unscaledTime() - startTime > kSettleSeconds;
    if (settled) {
      if (!lookedUp) {
        lookedUp = true;
        game.engine().world().ForEachObject([&](engine::GameObject* object) {
          if (!resultPanel && object->name() == kResultPanel) resultPanel = object;
        });
      }
      // Once open the result stays counted as such, whatever the script does after it.
      if (!inResult && resultPanel && resultPanel->activeInHierarchy()) {
        inResult = true;
        run.resultFrom = run.frameAllocs.size();
      }
      run.frameMicros.push_back(std::chrono::duration<double, std::micro>(now - last).count());
      run.frameAllocs.push_back(counted - lastAllocations);
      if (slowFrames > 0.0) {
        const std::uint64_t steps = game.engine().EnsureSystem<engine::physics::PhysicsWorld>().stepCount();
        run.frameGameTimes.push_back(engine::Time::unscaledTime() - startTime);
        run.frameSteps.push_back(steps - lastSteps);
        lastSteps = steps;
        auto us = [](auto from, auto to) { return std::chrono::duration<double, std::micro>(to - from).count(); };
        if (probe)
          run.frameParts.push_back({us(last, probe->fixedEnd), us(probe->fixedEnd, probe->updateEnd),
                                    us(probe->updateEnd, probe->lateEnd), us(probe->lateEnd, now)});
        else
          run.frameParts.push_back({});
        if (!probe) probe = &game.engine().AddSystem<PhaseProbe>();
      }
    }
    if (steady) EndTracedFrame(!inResult);
    steady = traced && settled && !inResult;
    last = std::chrono::steady_clock::now();  // the look-ups above are the benchmark's, not the frame's
    lastAllocations = allocations;
  });
  const auto start = std::chrono::steady_clock::now();
  last = start;
  lastAllocations = allocations;
  for (const auto& command : commands) driver.Execute(command, out);
  if (steady) EndTracedFrame(false);  // a frame the script did not end
  steady = false;
  if (!inResult) run.resultFrom = run.frameAllocs.size();
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.simulated = engine::Time::unscaledTime() - startTime;
  return run;
}

void PrintSlowFrames(const MatchRun& run) {
  std::vector<std::size_t> order(run.frameMicros.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return run.frameMicros[a] > run.frameMicros[b]; });
  order.resize(std::min(order.size(), static_cast<std::size_t>(static_cast<double>(order.size()) * slowFrames / 100.0 + 1)));
  std::sort(order.begin(), order.end());
  std::fprintf(stderr,
               "slowest %zu of %zu steady frames (game s, us, physics steps, allocations; us in fixed, update, late, "
               "rest):\n",
               order.size(), run.frameMicros.size());
  for (std::size_t i : order) {
    const auto& parts = run.frameParts[i];
    std::fprintf(stderr, "%8.3f %9.1f %2llu %3llu  %8.1f %8.1f %8.1f %8.1f\n", run.frameGameTimes[i],
                 run.frameMicros[i], static_cast<unsigned long long>(run.frameSteps[i]),
                 static_cast<unsigned long long>(run.frameAllocs[i]), parts[0], parts[1], parts[2], parts[3]);
  }
}

void BM_WholeMatch(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder();
  const auto commands = app::ParseScript(MatchScript()).commands;
  MatchRun run;
  for (auto _ : state) {
    run = PlayMatch(folder, commands, trace.wanted);
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      break;
    }
  }
  if (trace.wanted) PrintTrace();
  if (slowFrames > 0.0) PrintSlowFrames(run);
  std::filesystem::remove_all(folder);
  const double frames = static_cast<double>(run.frameMicros.size());
  double steadyWall = 0.0;
  for (double micros : run.frameMicros) steadyWall += micros * 1e-6;
  double runningAllocations = 0.0, runningWithAllocations = 0.0, resultAllocations = 0.0;
  for (std::size_t frame = 0; frame < run.frameAllocs.size(); ++frame) {
    const auto count = static_cast<double>(run.frameAllocs[frame]);
    if (frame >= run.resultFrom) {
      resultAllocations += count;
      continue;
    }
    runningAllocations += count;
    if (count > 0.0) runningWithAllocations += 1.0;
  }
  const auto runningFrames = static_cast<double>(run.resultFrom);
  const double resultFrames = static_cast<double>(run.frameAllocs.size() - run.resultFrom);
  state.counters["sim_s_per_wall_s"] = run.wall > 0.0 ? run.simulated / run.wall : 0.0;
  state.counters["frame_p50_us"] = Percentile(run.frameMicros, 0.50);
  state.counters["frame_p99_us"] = Percentile(run.frameMicros, 0.99);
  // Wall time of a frame over its 1/60 s of game time: under 1 keeps up with real time.
  state.counters["frame_budget_share"] = frames > 0.0 ? steadyWall / (frames * kFrameBudgetSeconds) : 0.0;
  // The running match, from the settle to the frame before the result screen opens: what a frame of play
  // allocates on the heap, and the share of those frames that allocate at all.
  state.counters["allocs_per_frame"] = runningFrames > 0.0 ? runningAllocations / runningFrames : 0.0;
  state.counters["frames_with_allocs_pct"] = runningFrames > 0.0 ? 100.0 * runningWithAllocations / runningFrames : 0.0;
  // The result, from the frame its screen opens to the end of the script: the end-of-match work (cloud prefs and
  // documents, the settings store, analytics, rewards) over the frames it is spread across.
  state.counters["result_allocs_per_frame"] = resultFrames > 0.0 ? resultAllocations / resultFrames : 0.0;
}

BENCHMARK(BM_WholeMatch)->Unit(benchmark::kSecond)->Iterations(1);

// Memory over many matches in one process: flat when nothing a match leaves behind is kept.
void BM_HundredMatchesMemory(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder();
  const auto commands = app::ParseScript(MatchScript()).commands;
  double first = 0.0, final = 0.0;
  for (auto _ : state) {
    for (int match = 0; match < 100; ++match) {
      const MatchRun run = PlayMatch(folder, commands);
      if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
      }
      if (match == 0) first = ResidentMegabytes();
    }
    final = ResidentMegabytes();
  }
  std::filesystem::remove_all(folder);
  state.counters["rss_after_first_mb"] = first;
  state.counters["rss_after_last_mb"] = final;
  state.counters["rss_growth_kb_per_match"] = (final - first) * 1024.0 / 99.0;
}

BENCHMARK(BM_HundredMatchesMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (const char* wanted = std::getenv("RACKSHOT_BENCH_ALLOC_TRACE"); wanted && *wanted) {
    trace.wanted = true;
    if (const long sites = std::strtol(wanted, nullptr, 10); sites > 1) trace.sites = static_cast<std::size_t>(sites);
    void* warm[1];
    ::backtrace(warm, 1);  // loads the unwinder now, not inside a frame
  }
  if (const char* wanted = std::getenv("RACKSHOT_BENCH_SLOW_FRAMES"); wanted && *wanted)
    slowFrames = std::max(std::strtod(wanted, nullptr), 1.0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// A whole match as the game plays it headless: the built-in city loaded by name, both shooters, physics,
// animation and the screens, with a player who presses and releases from a script, from the countdown to the
// result. Reports simulated seconds per wall second and the mean frame cost as a share of a 60 fps frame.
//
// The saves go to $RACKSHOT_BENCH_DIR, or the system's temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Script.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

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

void BM_WholeMatch(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder();
  const auto commands = app::ParseScript(MatchScript()).commands;
  double simulated = 0.0;
  double wall = 0.0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(folder);
    app::Options options;
    options.command = "run";
    options.dataDir = folder.string();
    options.logLevel = "none";
    app::Game game(options);
    std::string error;
    if (!game.Start(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    app::Driver driver(game);
    std::ostringstream out;
    driver.Execute(*app::ParseCommand("wait 3", 1).command, out);
    driver.Execute(*app::ParseCommand("scene City1New", 2).command, out);
    const double startTime = engine::Time::unscaledTime();
    const int startFrame = engine::Time::frameCount();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& command : commands) driver.Execute(command, out);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    simulated += engine::Time::unscaledTime() - startTime;
    frames += engine::Time::frameCount() - startFrame;
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
  // Wall time of a frame over its 1/60 s of game time: under 1 keeps up with real time.
  state.counters["frame_budget_share"] = frames ? wall / (static_cast<double>(frames) * kFrameBudgetSeconds) : 0.0;
}

BENCHMARK(BM_WholeMatch)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

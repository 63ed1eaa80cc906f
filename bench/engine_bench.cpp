// Frame cost of the engine loop: many updating components, many suspended routines.
// The "frame_budget_pct" counter is the cost of one frame in percent of a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/Core.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  void Update() override { angle += engine::Time::deltaTime() * 90.f; }
  float angle = 0.f;
};

class Sleeper : public engine::Behaviour {
 public:
  engine::Routine Wait() {
    for (;;) co_await engine::WaitForSeconds{1000.0};
  }
};

// Steps the engine once per iteration and reports the mean frame cost as a share of a 60 Hz frame.
void StepFrames(benchmark::State& state, engine::Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["frame_budget_pct"] =
      benchmark::Counter(100.0 * seconds / (1.0 / 60.0), benchmark::Counter::kAvgIterations);
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  engine.Step();
  StepFrames(state, engine);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSuspendedRoutines(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  engine::Engine engine;
  auto* host = engine::GameObject::Create("Host")->AddComponent<Sleeper>();
  for (int i = 0; i < state.range(0); ++i) host->StartCoroutine(host->Wait());
  engine.Step();
  StepFrames(state, engine);
}
BENCHMARK(BM_FrameWithSuspendedRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

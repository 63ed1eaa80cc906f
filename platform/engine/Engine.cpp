/*
 * Runs the game loop on top of process-wide state. The constructor resets the clocks, input,
 * screen and random state before it builds the world, Step takes one frame through the world's
 * phases, the schedulers and the systems, and Shutdown ends it once, after which Step does
 * nothing. Engines can nest: each remembers the one that was current before it and puts it back
 * when destroyed.
 */
#include "platform/engine/Engine.h"

#include <cassert>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/runtime/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/time/Time.h"

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config), previous_(current) {
  current = this;
  if (config_.realtime) {
    Clock::UseReal();
  } else {
    Clock::UseVirtual(config_.virtualStart);
  }
  Time::Reset();
  Random::InitState(config_.seed);
  MainThread::BindToCurrentThread();
  Application::Reset();
  Input::Reset();
  Screen::Reset();
  world_ = std::make_unique<World>();
  // Taken last, so the time spent on set-up is not counted in the first realtime frame.
  lastFrame_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
  // Comes first, while the systems, the world and Current() still exist for the components' last
  // calls.
  Shutdown();
  systems_.clear();
  world_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

void Engine::AdvanceClocks() {
  auto& time = Time::state();
  double unscaled = config_.frameTime;
  if (config_.realtime) {
    const auto now = std::chrono::steady_clock::now();
    unscaled = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
  } else {
    Clock::Advance(unscaled);
  }
  ++time.frameCount;
  time.unscaledDeltaTime = unscaled;
  time.unscaledTime += unscaled;
  // Only game time is capped and scaled. With a cap of 0.1 and a scale of 0.5, a 2 second stall
  // gives a deltaTime of 0.05, while unscaledTime moves by 2.
  time.deltaTime = std::min(unscaled, time.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;
}

void Engine::Step() {
  if (shutDown_) return;
  MainThread::Drain();
  AdvanceClocks();

  auto& time = Time::state();
  // Runs none, one or several steps: 0.05 of new game time at a step of 0.02 gives two and leaves
  // 0.01 for later frames. The scale is read each round, so a FixedUpdate that sets it to 0 stops
  // the catching up.
  while (Time::IsDue(time.time, time.fixedTime + time.fixedDeltaTime) && time.timeScale > 0.0) {
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedStep = true;
    world_->RunPhase(ComponentType::Phase::FixedUpdate);
    ForEachSystem([&](EngineSystem& system) { system.FixedStep(time.fixedDeltaTime); });
    time.inFixedStep = false;
  }

  // Applied after the fixed steps, so FixedUpdate still sees the previous frame's input.
  Input::BeginFrame();
  ForEachSystem([&](EngineSystem& system) { system.SampleInput(); });
  world_->RunStarts();
  world_->RunPhase(ComponentType::Phase::Update);
  world_->invokes().RunDue();
  world_->routines().ResumeDue();
  ForEachSystem([&](EngineSystem& system) { system.Animate(); });
  ForEachSystem([&](EngineSystem& system) { system.IKPass(); });
  world_->RunPhase(ComponentType::Phase::LateUpdate);
  world_->routines().ResumeEndOfFrame();
  ForEachSystem([&](EngineSystem& system) { system.EndOfFrame(); });
  world_->RunDueDestroys();
  SceneManager::ProcessPendingLoads(pendingLoads_);
  world_->Compact();
  frameEnded.Raise();
  Debug::FlushLogFile();  // the frame's lines, in one write
}

// A system added during a pass is still called in that pass.
void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& call) {
  // By index: a system may be added while the others run (lazily, by the first component that needs it).
  for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i].system);
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !shutDown_; ++i) Step();
}

void Engine::RunFor(double seconds) {
  // Measured in unscaled time, so a time scale of 0 doesn't keep the loop from ending.
  const double end = Time::unscaledTime() + seconds;
  while (!shutDown_ && !Time::IsDue(Time::unscaledTime(), end)) Step();
}

void Engine::PassTimeWithoutFrames(double seconds) {
  if (!config_.realtime) Clock::Advance(seconds);
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames && !shutDown_; ++i) {
    if (condition()) return true;
    Step();
  }
  // Asked once more, so a condition met by the last frame counts; a budget of 0 only tests it.
  return condition();
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before any callback, so a Step or Shutdown called from a quit handler returns at once.
  shutDown_ = true;
  world_->BroadcastQuit();
  world_->DestroyEverything();
  // Follows the destroy calls, so routines and delayed calls started by an OnDestroy are dropped
  // too.
  world_->routines().StopEverything();
  world_->invokes().Clear();
  for (auto& load : pendingLoads_) load.operation->Drop();
  pendingLoads_.clear();
  // Set before the queued work runs: an AfterQuit call made by that work then runs at once instead
  // of joining a list that is no longer read.
  quitOver_ = true;
  auto work = std::move(afterQuit_);
  afterQuit_.clear();
  for (auto& run : work) run();
}

bool Engine::quitting() const { return !quitOver_ && (shutDown_ || Application::quitRequested()); }

void Engine::AfterQuit(std::function<void()> work) {
  if (quitOver_) {
    work();
    return;
  }
  afterQuit_.push_back(std::move(work));
}

}  // namespace engine

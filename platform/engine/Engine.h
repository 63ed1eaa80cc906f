#pragma once
// The game loop. One frame, in this order:
//   main-thread work posted by other threads -> clocks -> due fixed steps (FixedUpdate, physics, contact
//   callbacks) -> input -> Start of new components -> Update -> due delayed calls, then due routines ->
//   animation -> IK -> LateUpdate -> end-of-frame waits -> deferred destroys and scene loads.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/time/Clock.h"
#include "platform/engine/time/InvokeScheduler.h"
#include "platform/engine/time/RoutineScheduler.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/scenes/World.h"

namespace engine {

struct EngineConfig {
  double frameTime = 1.0 / 60.0;  // headless frame time
  bool realtime = false;          // measure frame time and use the real clocks
  std::uint64_t seed = 1;
  int sceneLoadFrames = 10;  // frame ends a background scene load takes to reach 0.9 (at least 1)
  Clock::TimePoint virtualStart = Clock::DefaultVirtualStart();
};

// A part of the engine layer that takes part in the frame (physics, input, animation, UI ...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(double /*fixedDeltaTime*/) {}
  virtual void SampleInput() {}
  virtual void Animate() {}
  virtual void IKPass() {}
  virtual void EndOfFrame() {}
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  void Step();
  void RunFrames(int frames);
  // Runs frames until the given game-independent (unscaled) time has passed.
  void RunFor(double seconds);
  // Time spent away from the game (in the background, say): every clock moves on (the UTC and local wall
  // clocks, real time, and so whatever server time follows them) and no frame runs. Game time stays where it
  // is, as does the frame count. Virtual clocks only; real clocks move by themselves.
  void PassTimeWithoutFrames(double seconds);
  // Runs until the condition holds or the frame budget is spent; answers whether it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // Quit: OnApplicationQuit to every live component, then the final OnDisable/OnDestroy calls.
  void Shutdown();
  bool isShutDown() const { return shutDown_; }
  // A quit is under way: asked for (Application::Quit) or Shutdown running, and not over yet.
  bool quitting() const;
  // Runs the work once the quit is over (every component had its quit, disable and destroy calls), at once
  // when it is over already.
  void AfterQuit(std::function<void()> work);

  World& world() { return *world_; }
  RoutineScheduler& routines() { return world_->routines(); }
  InvokeScheduler& invokes() { return world_->invokes(); }
  std::vector<SceneManager::Pending>& pendingSceneLoads() { return pendingLoads_; }
  const EngineConfig& config() const { return config_; }

  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    systems_.push_back({std::type_index(typeid(S)), std::move(system)});
    return ref;
  }
  // The system of that type, added on first use.
  template <class S>
  S& EnsureSystem() {
    if (S* existing = GetSystem<S>()) return *existing;
    return AddSystem<S>();
  }
  template <class S>
  S* GetSystem() const {
    for (const auto& entry : systems_)
      if (entry.type == std::type_index(typeid(S))) return static_cast<S*>(entry.system.get());
    return nullptr;
  }

  // Called at the end of every frame, after deferred work (the program's driver uses it).
  Event<> frameEnded;

 private:
  void AdvanceClocks();
  void ForEachSystem(const std::function<void(EngineSystem&)>& call);

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };

  EngineConfig config_;
  std::unique_ptr<World> world_;
  std::vector<SceneManager::Pending> pendingLoads_;
  std::vector<SystemEntry> systems_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool shutDown_ = false;
  bool quitOver_ = false;
  std::vector<std::function<void()>> afterQuit_;
  Engine* previous_ = nullptr;
};

}  // namespace engine

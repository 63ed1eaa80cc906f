#pragma once
// Frame time. Headless runs use a fixed frame time; game time is the sum of scaled frame times.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return static_cast<float>(state_.deltaTime); }
  static float unscaledDeltaTime() { return static_cast<float>(state_.unscaledDeltaTime); }
  static double time() { return state_.time; }
  static double unscaledTime() { return state_.unscaledTime; }
  static double realtimeSinceStartup();
  static double fixedTime() { return state_.fixedTime; }
  static float fixedDeltaTime() { return static_cast<float>(state_.fixedDeltaTime); }
  static void setFixedDeltaTime(float seconds) { state_.fixedDeltaTime = seconds; }
  static int frameCount() { return static_cast<int>(state_.frameCount); }
  static float timeScale() { return static_cast<float>(state_.timeScale); }
  static void setTimeScale(float scale) { state_.timeScale = scale < 0.f ? 0.f : scale; }
  static float maximumDeltaTime() { return static_cast<float>(state_.maximumDeltaTime); }
  static bool inFixedTimeStep() { return state_.inFixedStep; }

  // Clocks are sums of frame times and drift by a few ulps: a time reached by adding the same seconds may land
  // a hair short of it. Whatever is due within the tolerance counts as due. Clip playback adds frame times
  // scaled by a pitch and a float clip length, so it allows a wider margin.
  static constexpr double kDueTolerance = 1e-7;
  static constexpr double kPlaybackDueTolerance = 1e-6;
  static bool IsDue(double now, double due, double tolerance = kDueTolerance) { return now + tolerance >= due; }
  // Due by more than the tolerance already.
  static bool IsLate(double now, double due, double tolerance = kDueTolerance) { return due + tolerance < now; }

  // Driven by the engine loop.
  struct State {
    std::uint64_t frameCount = 0;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    double startMonotonic = 0.0;
    bool inFixedStep = false;
  };
  static State& state() { return state_; }
  static void Reset();

 private:
  static State state_;
};

}  // namespace engine

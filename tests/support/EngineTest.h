#pragma once
// The fixture every engine-level test starts from: a fresh headless engine (1/60 s frames, virtual clocks,
// seeded random source), process-wide statics reset, and a capture of the log.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "platform/engine/Core.h"

namespace rackshot::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames and time, always through the real loop.
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void RunFor(double seconds) { engine_->RunFor(seconds); }
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000) {
    return engine_->RunUntil(condition, maxFrames);
  }
  // RunUntil for answers that come from worker threads (sockets, servers): yields to them between frames.
  bool WaitFor(const std::function<bool()>& condition, int maxFrames = 2'000'000) {
    return RunUntil(
        [&] {
          if (condition()) return true;
          std::this_thread::yield();
          return false;
        },
        maxFrames);
  }

  // Registers a scene under a name that is unique to this test and loads it at the end of the next frame.
  void LoadScene(const std::string& name, std::function<void()> build);

  engine::Engine& engine() { return *engine_; }
  engine::LogCapture& log() { return *log_; }
  virtual engine::EngineConfig Config() const { return {}; }

 private:
  std::unique_ptr<engine::LogCapture> log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace rackshot::testing

#pragma once
// The engine fixture plus a bounded wait for answers from worker threads: frames are stepped (never slept)
// until the condition holds.

#include <thread>

#include "tests/support/EngineTest.h"

namespace rackshot::testing {

class NetTest : public EngineTest {
 protected:
  bool WaitFor(const std::function<bool()>& condition, int maxFrames = 2'000'000) {
    return RunUntil(
        [&] {
          if (condition()) return true;
          std::this_thread::yield();
          return false;
        },
        maxFrames);
  }
};

}  // namespace rackshot::testing

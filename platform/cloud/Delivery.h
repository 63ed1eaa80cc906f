#pragma once
// Hands results to the main thread: through engine::MainThread::Post, after the given number of extra frames,
// and only while the service that made them is still alive.

#include <functional>
#include <memory>

namespace engine::cloud {

class Delivery {
 public:
  // A token the service owns; results posted under it are dropped once it is gone.
  using Token = std::shared_ptr<int>;
  static Token MakeToken() { return std::make_shared<int>(0); }

  // Runs work on the main thread, at the earliest in the next frame, plus extraFrames frames.
  static void Post(const Token& owner, int extraFrames, std::function<void()> work);
};

}  // namespace engine::cloud

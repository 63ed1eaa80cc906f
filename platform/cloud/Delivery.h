#pragma once
// Hands results to the main thread: through engine::MainThread::Post, after the given number of extra frames,
// and only while the service that made them is still alive.

#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/CloudResults.h"

namespace engine::cloud {

class Delivery {
 public:
  // A token the service owns; results posted under it are dropped once it is gone.
  using Token = std::shared_ptr<int>;
  static Token MakeToken() { return std::make_shared<int>(0); }

  // Runs work on the main thread, at the earliest in the next frame, plus extraFrames frames.
  static void Post(const Token& owner, int extraFrames, std::function<void()> work);

  // Answers a request the service will not serve (it is shut down) with a fault, in the next frame.
  template <class Result, class Callback>
  static void Refuse(const Token& owner, Callback done, std::string error = kClientShutDown) {
    Post(owner, 0, [done = std::move(done), error = std::move(error)] {
      Result result;
      result.status = TaskStatus::Faulted;
      result.error = error;
      if (done) done(result);
    });
  }
};

}  // namespace engine::cloud

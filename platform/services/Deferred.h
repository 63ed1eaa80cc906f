#pragma once
// Hands a service's answers to the main thread for a later frame, never inside the call that asked.
// Answers still queued when the service goes away are dropped, so nothing reaches a destroyed service.

#include <functional>
#include <memory>

namespace engine::services {

class Deferred {
 public:
  Deferred() = default;
  ~Deferred() = default;
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;

  // Posts the work to the main thread; safe from any thread.
  void Post(std::function<void()> work) const;
  // Posts the work for the first frame at least the seconds (unscaled game time) after this call; 0 or less is
  // Post. Main thread only.
  void PostAfter(double seconds, std::function<void()> work) const;
  // The same work, wrapped so that it does nothing once this owner is gone (for worker threads to post).
  std::function<void()> Guard(std::function<void()> work) const;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::services

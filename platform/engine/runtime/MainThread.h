#pragma once
// The only thread-safe way into game state: work posted here runs on the main thread at the start of a frame.

#include <functional>
#include <thread>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far (work posted while draining waits for the next frame).
  static std::size_t Drain();
  static std::size_t pendingCount();
  static void BindToCurrentThread();
  static bool IsMainThread();
  static void Clear();
};

}  // namespace engine

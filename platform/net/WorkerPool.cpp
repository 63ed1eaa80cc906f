/*
 * Worker threads share one queue under mutex_ and sleep on wake_ until work arrives or the pool
 * stops.
 */
#include "platform/net/WorkerPool.h"

#include <algorithm>
#include <exception>

#include "platform/engine/runtime/Debug.h"

namespace engine::net {

WorkerPool::WorkerPool(int threads) {
  // Zero or negative counts still give one thread.
  const int count = std::max(1, threads);
  threads_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so that a worker about to sleep cannot miss the wake-up.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::Submit(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(work));
  }
  wake_.notify_one();
}

std::size_t WorkerPool::queuedCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void WorkerPool::Run() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue, so stopping wins over waiting work.
      if (stopping_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      // Runs unlocked, letting other workers take jobs meanwhile.
      work();
    } catch (const std::exception& error) {
      Debug::LogException(error.what());
    }
  }
}

}  // namespace engine::net

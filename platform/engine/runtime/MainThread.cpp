/*
 * Collects callables from any thread in one locked queue and runs them, in the order posted, on
 * whichever thread calls Drain. Drain does not check that thread; IsMainThread only compares the
 * caller with the recorded owner.
 */
#include "platform/engine/runtime/MainThread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/engine/runtime/Debug.h"

namespace engine {

namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
  // The owner is whichever thread first touches the queue, until BindToCurrentThread names
  // another.
  std::thread::id owner = std::this_thread::get_id();
};
Queue& TheQueue() {
  static Queue queue;
  return queue;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.work.push_back(std::move(work));
}

std::size_t MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    // The whole queue is taken under the lock and run outside it, so work may call Post without
    // deadlock; what it posts lands in the emptied queue.
    batch.swap(queue.work);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& error) {
      // One failing item is logged and the rest still run; it also counts in the number returned.
      Debug::LogException(error.what());
    }
  }
  return batch.size();
}

std::size_t MainThread::pendingCount() {
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  return queue.work.size();
}

void MainThread::BindToCurrentThread() {
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.owner = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  return queue.owner == std::this_thread::get_id();
}

void MainThread::Clear() {
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.work.clear();
}

}  // namespace engine

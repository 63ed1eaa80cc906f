/*
 * Keeps weak pointers to requests, so tracking never extends their life.
 */
#include "platform/net/RequestTracker.h"

namespace engine::net {

void RequestTracker::Track(const std::shared_ptr<NetRequestBase>& request) {
  std::lock_guard lock(mutex_);
  // Pruning on each call keeps the list from growing with finished requests.
  std::erase_if(requests_, [](const auto& weak) {
    auto alive = weak.lock();
    return !alive || alive->isDone();
  });
  requests_.push_back(request);
}

void RequestTracker::CancelAll() {
  std::vector<std::weak_ptr<NetRequestBase>> requests;
  {
    std::lock_guard lock(mutex_);
    // Cancel runs outside the lock, so a call back into the tracker cannot deadlock.
    requests.swap(requests_);
  }
  for (auto& weak : requests)
    if (auto request = weak.lock()) request->Cancel();
}

std::size_t RequestTracker::outstandingCount() {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (auto& weak : requests_)
    if (auto alive = weak.lock(); alive && !alive->isDone()) ++count;
  return count;
}

}  // namespace engine::net

#include "platform/services/Deferred.h"

#include "platform/engine/runtime/MainThread.h"

namespace engine::services {

std::function<void()> Deferred::Guard(std::function<void()> work) const {
  std::weak_ptr<int> alive = alive_;
  return [alive, work = std::move(work)] {
    if (alive.lock() && work) work();
  };
}

void Deferred::Post(std::function<void()> work) const { MainThread::Post(Guard(std::move(work))); }

}  // namespace engine::services

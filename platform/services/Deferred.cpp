#include "platform/services/Deferred.h"

#include "platform/engine/runtime/MainThread.h"
#include "platform/engine/time/Time.h"

namespace engine::services {

std::function<void()> Deferred::Guard(std::function<void()> work) const {
  std::weak_ptr<int> alive = alive_;
  return [alive, work = std::move(work)] {
    if (alive.lock() && work) work();
  };
}

void Deferred::Post(std::function<void()> work) const { MainThread::Post(Guard(std::move(work))); }

namespace {
// Looks once a frame whether the work is due; the queue runs what is posted while it drains on the next frame.
void PostWhenDue(double due, std::function<void()> work) {
  MainThread::Post([due, work = std::move(work)]() mutable {
    if (Time::IsDue(Time::unscaledTime(), due))
      work();
    else
      PostWhenDue(due, std::move(work));
  });
}
}  // namespace

void Deferred::PostAfter(double seconds, std::function<void()> work) const {
  if (seconds <= 0.0) return Post(std::move(work));
  PostWhenDue(Time::unscaledTime() + seconds, Guard(std::move(work)));
}

}  // namespace engine::services

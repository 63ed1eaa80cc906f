#include "platform/cloud/Delivery.h"

#include "platform/engine/runtime/MainThread.h"

namespace engine::cloud {

namespace {

void PostLater(std::weak_ptr<int> owner, int framesLeft, std::function<void()> work) {
  MainThread::Post([owner = std::move(owner), framesLeft, work = std::move(work)]() mutable {
    if (owner.expired()) return;
    if (framesLeft > 0) {
      // Work posted while the queue drains runs in the next frame.
      PostLater(std::move(owner), framesLeft - 1, std::move(work));
      return;
    }
    work();
  });
}

}  // namespace

void Delivery::Post(const Token& owner, int extraFrames, std::function<void()> work) {
  PostLater(owner, extraFrames < 0 ? 0 : extraFrames, std::move(work));
}

}  // namespace engine::cloud

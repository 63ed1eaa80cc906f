#pragma once
// Process-wide multicast events. A Subscription unsubscribes when it is destroyed, so a component that keeps
// its subscriptions as members is never called after it is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/objects/Pooled.h"

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept : unsubscribe_(std::move(other.unsubscribe_)) {
    other.unsubscribe_ = nullptr;
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe_ = std::move(other.unsubscribe_);
      other.unsubscribe_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (unsubscribe_) {
      auto unsubscribe = std::move(unsubscribe_);
      unsubscribe_ = nullptr;
      unsubscribe();
    }
  }
  explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    slots_->list.push_back(slot);
    std::weak_ptr<Slots> weakSlots = slots_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakSlots, weakSlot] {
      auto removed = weakSlot.lock();
      if (!removed) return;
      removed->alive = false;
      if (auto slots = weakSlots.lock()) std::erase(slots->list, removed);
    });
  }

  // Calls the handlers in subscription order over a snapshot; a handler removed meanwhile is skipped.
  // The snapshot's list is lent by a pool of this thread (raises may nest), so a raise allocates nothing.
  template <class... CallArgs>
  void Raise(CallArgs&&... args) const {
    if (slots_->list.empty()) return;
    const Snapshot snapshot(slots_->list);
    for (const auto& slot : *snapshot.slots)
      if (slot->alive) slot->handler(args...);
  }
  template <class... CallArgs>
  void operator()(CallArgs&&... args) const {
    Raise(std::forward<CallArgs>(args)...);
  }

  bool HasListeners() const { return !slots_->list.empty(); }
  std::size_t ListenerCount() const { return slots_->list.size(); }

  // Drops every handler; existing subscriptions become inert.
  void Clear() {
    for (auto& slot : slots_->list) slot->alive = false;
    slots_->list.clear();
  }

 private:
  struct Slot {
    Handler handler;
    bool alive;
  };
  struct Slots {
    std::vector<std::shared_ptr<Slot>> list;
  };
  struct Snapshot {
    explicit Snapshot(const std::vector<std::shared_ptr<Slot>>& list) { slots->assign(list.begin(), list.end()); }
    Pooled<std::vector<std::shared_ptr<Slot>>> slots;
  };
  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace engine

#pragma once
// A list of listeners that a widget calls: a button's click, a field's end of edit, a toggle's new state.
//
// Two kinds of listeners: persistent ones, configured on the scene object when the scene is built, and runtime
// ones added by code. RemoveAllListeners drops the runtime ones only; Invoke calls the persistent ones first,
// then the runtime ones, each in the order added, over a snapshot (a listener added during the call waits for
// the next one, a listener removed during the call is skipped). A listener added with an owner object is
// skipped once that owner has been destroyed, so a component can listen without outliving concerns.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine::ui {

template <class... Args>
class Action {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Listener listener) { return Add(std::move(listener), false, nullptr); }
  ListenerId AddListener(const Object* owner, Listener listener) {
    return Add(std::move(listener), false, owner ? owner->life() : nullptr);
  }
  // Removes one runtime listener by the id AddListener gave.
  void RemoveListener(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id && !(*it)->persistent) {
        (*it)->alive = false;
        entries_.erase(it);
        return;
      }
    }
  }
  void RemoveAllListeners() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) {
      if (entry->persistent) return false;
      entry->alive = false;
      return true;
    });
  }

  // Scene wiring: a listener that code cannot remove with RemoveAllListeners.
  ListenerId AddPersistentListener(Listener listener) { return Add(std::move(listener), true, nullptr); }
  ListenerId AddPersistentListener(const Object* owner, Listener listener) {
    return Add(std::move(listener), true, owner ? owner->life() : nullptr);
  }
  std::size_t GetPersistentEventCount() const {
    std::size_t count = 0;
    for (const auto& entry : entries_) count += entry->persistent ? 1 : 0;
    return count;
  }
  std::size_t listenerCount() const { return entries_.size(); }

  template <class... CallArgs>
  void Invoke(CallArgs&&... args) const {
    if (entries_.empty()) return;
    std::vector<std::shared_ptr<Entry>> snapshot;
    snapshot.reserve(entries_.size());
    for (const auto& entry : entries_)
      if (entry->persistent) snapshot.push_back(entry);
    for (const auto& entry : entries_)
      if (!entry->persistent) snapshot.push_back(entry);
    for (const auto& entry : snapshot)
      if (entry->alive && (!entry->owner || entry->owner->object)) entry->listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    bool persistent;
    bool alive;
    std::shared_ptr<ObjectLife> owner;  // null: no owner
  };

  ListenerId Add(Listener listener, bool persistent, std::shared_ptr<ObjectLife> owner) {
    const ListenerId id = ++lastId_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), persistent, true, std::move(owner)}));
    return id;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId lastId_ = 0;
};

}  // namespace engine::ui

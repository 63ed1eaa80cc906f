/*
 * The Raise overloads differ only in the lambda they give RaiseWith, which picks the OnEventRaised
 * overload of the same argument type. RaiseWith alone holds the rules of delivery. It works on
 * listeners_, which registration keeps free of duplicates.
 */
#include "foundation/events/GameEvent.h"

#include <algorithm>

#include "foundation/events/GameEventListener.h"

// Deliver is a template parameter so that each Raise can pass its own capturing lambda; deliver is
// called at most once per entry of the copy.
template <class Deliver>
void GameEvent::RaiseWith(const Deliver& deliver) {
  // A response may unregister listeners (itself included) or register new ones; walk a copy and check each
  // entry against the live list so that nobody is skipped or called twice.
  const std::vector<engine::Ref<GameEventListener>> snapshot = listeners_;
  // With A, B and C registered the calls go C, B, A. If C's response unregisters A, A is still in
  // the copy but fails the IsRegistered test and is not called.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    GameEventListener* listener = it->get();
    if (!listener || listener->isBeingDestroyed()) continue;
    if (!IsRegistered(listener)) continue;
    deliver(*listener);
  }
}

void GameEvent::Raise() {
  RaiseWith([](GameEventListener& listener) { listener.OnEventRaised(); });
}

void GameEvent::Raise(int value) {
  RaiseWith([value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::Raise(float value) {
  RaiseWith([value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::Raise(const std::string& value) {
  RaiseWith([&value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::Raise(bool value) {
  RaiseWith([value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::RegisterListener(GameEventListener* listener) {
  if (!listener) return;
  // Entries of destroyed listeners are of no further use.
  std::erase_if(listeners_, [](const engine::Ref<GameEventListener>& entry) { return !entry; });
  // Registering twice leaves the first position in place, so the order of calls does not change.
  if (!IsRegistered(listener)) listeners_.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
  if (!listener) return;
  // Stopping at the first match is enough because RegisterListener never adds a listener twice.
  const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [listener](const engine::Ref<GameEventListener>& entry) { return entry.get() == listener; });
  if (it != listeners_.end()) listeners_.erase(it);
}

bool GameEvent::IsRegistered(const GameEventListener* listener) const {
  if (!listener) return false;
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [listener](const engine::Ref<GameEventListener>& entry) { return entry.get() == listener; });
}

#pragma once
// An event asset: value assets raise it, and every GameEventListener registered with it passes it on to the
// responses configured on its scene object. The asset lives for the whole process.
//
// Authored data (content/assets/<name>.json): {} — an event has no fields of its own.

#include <string>
#include <vector>

#include "platform/engine/objects/DataAsset.h"
#include "platform/engine/objects/Ref.h"

class GameEventListener;

class GameEvent : public engine::DataAsset {
 public:
  // Deliver to every registered listener, from the last registered to the first. A listener that is destroyed,
  // or that was unregistered meanwhile (by itself or by another response during this raise), is skipped;
  // listeners registered during the raise hear the next one.
  void Raise();
  void Raise(int value);
  void Raise(float value);
  void Raise(const std::string& value);
  void Raise(const char* value) { Raise(std::string(value ? value : "")); }
  void Raise(bool value);

  // Adds the listener unless it is already registered.
  void RegisterListener(GameEventListener* listener);
  // Removes the listener if it is registered.
  void UnregisterListener(GameEventListener* listener);
  bool IsRegistered(const GameEventListener* listener) const;

  // In order of registration.
  const std::vector<engine::Ref<GameEventListener>>& listeners() const { return listeners_; }

 private:
  template <class Deliver>
  void RaiseWith(const Deliver& deliver);

  std::vector<engine::Ref<GameEventListener>> listeners_;
};

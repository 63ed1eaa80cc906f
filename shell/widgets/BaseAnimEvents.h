#pragma once
// What animation events in clips can call on the object they play on: hide or destroy it or its parent, or
// fire one of the actions configured on the object by its position in the list.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/objects/Behaviour.h"

class BaseAnimEvents : public engine::Behaviour {
 public:
  std::vector<std::function<void()>> eventCalled;

  void DisableObject();
  void DisableParentObject();
  void DestroyObject();
  void DestroyParentObject();
  // Fires eventCalled[order]; an order outside the list or an empty entry is logged and ignored.
  void Event(int order);
};

#pragma once
// Hears a DressUpEvent while enabled and passes its text to the response.

#include <functional>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

class DressUpEvent;

class DressUpEventListener : public engine::Behaviour {
 public:
  using EventString = std::function<void(const std::string&)>;

  engine::Ref<DressUpEvent> Event;
  EventString Response;

  void OnEventRaised(const std::string& text);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

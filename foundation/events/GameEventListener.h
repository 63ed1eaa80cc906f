#pragma once
// Passes a GameEvent on to responses configured on its scene object. It registers with the event once, when it
// is created, and unregisters when it is deactivated or the app quits: a listener that was switched off once
// hears nothing more, even when it is switched on again.

#include <string>

#include "foundation/events/EventWithParameter.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/events/Action.h"

class GameEvent;

class GameEventListener : public engine::Behaviour {
 public:
  engine::Ref<GameEvent> Event;
  engine::ui::Action<> ResponseNoParametar;
  EventWithIntParameter ResponseWithIntParameter;
  EventWithFloatParameter ResponseWithFloatParameter;
  EventWithStringParameter ResponseWithStringParameter;
  EventWithBoolParameter ResponseWithBoolParameter;

  void OnEventRaised();
  void OnEventRaised(int value);
  void OnEventRaised(float value);
  void OnEventRaised(const std::string& value);
  void OnEventRaised(const char* value) { OnEventRaised(std::string(value ? value : "")); }
  void OnEventRaised(bool value);

  void Awake() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

 private:
  void Unregister();
};

/*
 * Each OnEventRaised overload invokes the one response of its own argument type, so an int raise
 * runs only ResponseWithIntParameter and leaves the parameterless response alone.
 */
#include "foundation/events/GameEventListener.h"

#include "foundation/events/GameEvent.h"

void GameEventListener::OnEventRaised() { ResponseNoParametar.Invoke(); }

void GameEventListener::OnEventRaised(int value) { ResponseWithIntParameter.Invoke(value); }

void GameEventListener::OnEventRaised(float value) { ResponseWithFloatParameter.Invoke(value); }

void GameEventListener::OnEventRaised(const std::string& value) { ResponseWithStringParameter.Invoke(value); }

void GameEventListener::OnEventRaised(bool value) { ResponseWithBoolParameter.Invoke(value); }

void GameEventListener::Awake() {
  // A listener with no event set stays unregistered.
  if (GameEvent* event = Event.get()) event->RegisterListener(this);
}

void GameEventListener::OnDisable() { Unregister(); }

void GameEventListener::OnApplicationQuit() { Unregister(); }

// Deactivation and quitting may both get here; the second call finds no entry and changes nothing.
void GameEventListener::Unregister() {
  if (GameEvent* event = Event.get()) event->UnregisterListener(this);
}

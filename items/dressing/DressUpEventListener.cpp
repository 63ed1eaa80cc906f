/*
 * Ties registration with the event to the enabled state, and forwards each raised text to the
 * response when one is set.
 */
#include "items/dressing/DressUpEventListener.h"

#include "items/dressing/DressUpEvent.h"

void DressUpEventListener::OnEnable() {
  if (Event) Event->RegisterListener(*this);
}

void DressUpEventListener::OnDisable() {
  if (Event) Event->UnregisterListener(*this);
}

void DressUpEventListener::OnEventRaised(const std::string& text) {
  if (Response) Response(text);
}

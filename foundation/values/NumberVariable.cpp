#include "foundation/values/NumberVariable.h"

#include "foundation/events/GameEvent.h"
#include "foundation/values/AssetFields.h"

void NumberVariable::RaiseForms(int asInt, float asFloat, const std::string& asText, bool asBool) const {
  if (GameEvent* event = gameEvent.get()) {
    // Flags are read as each form goes out, so a response that switches one off is obeyed.
    if (emptyEvent) event->Raise();
    if (intEvent) event->Raise(asInt);
    if (floatEvent) event->Raise(asFloat);
    if (stringEvent) event->Raise(asText);
    if (boolEvent) event->Raise(asBool);
  }
  changed.Raise();
}

void NumberVariable::LoadEventFields(const AssetFields& fields) {
  fields.Read("gameEvent", gameEvent);
  fields.Read("emptyEvent", emptyEvent);
  fields.Read("intEvent", intEvent);
  fields.Read("floatEvent", floatEvent);
  fields.Read("stringEvent", stringEvent);
  fields.Read("boolEvent", boolEvent);
}

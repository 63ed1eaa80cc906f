#pragma once
// What IntVariable and FloatVariable share: the event asset a set raises and the flags that choose its forms.
// A set raises the chosen forms in this order: no value, int, float, text, bool.

#include <string>

#include "platform/engine/objects/DataAsset.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"

class AssetFields;
class GameEvent;

class NumberVariable : public engine::DataAsset {
 public:
  engine::Ref<GameEvent> gameEvent;  // may be unset
  bool emptyEvent = false;
  bool intEvent = false;
  bool floatEvent = false;
  bool stringEvent = false;
  bool boolEvent = false;

  // Raised after every set, once the event's forms went out (whether or not an event asset is assigned): the
  // code-side hook of a change, used by the stored value lists to save at once.
  engine::Event<> changed;

 protected:
  // Every form carries the value that was set, whatever a response changes meanwhile.
  void RaiseForms(int asInt, float asFloat, const std::string& asText, bool asBool) const;
  void LoadEventFields(const AssetFields& fields);
};

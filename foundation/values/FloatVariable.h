#pragma once
// A shared number with a fraction. Every set stores the value and, when an event asset is assigned, raises the
// forms of it that the flags choose, in this order: no value, int (the value cut toward zero), float, text (the
// decimal text in the device's number format, shortest digits: 0.1 shows as "0.1"), bool (value != 0).
// Setting the same value again raises too.
//
// Authored data (content/assets/<name>.json), every field optional:
//   {"gameEvent": "PowerChanged", "emptyEvent": false, "intEvent": false, "floatEvent": true,
//    "stringEvent": false, "boolEvent": false, "valueFloat": 1.5}

#include "foundation/values/NumberVariable.h"

class FloatVariable : public NumberVariable {
 public:
  float valueFloat = 0.f;

  float Value() const { return valueFloat; }
  void SetValue(float value);

  // The whole number that the int form carries: cut toward zero, kept within the int range, 0 for NaN.
  static int ToInt(float value);

  void Load(const nlohmann::json& data) override;
};

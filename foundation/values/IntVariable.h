#pragma once
// A shared whole number (coins, gems, trophies, skill totals ...). Every set stores the value and, when an event
// asset is assigned, raises the forms of it that the flags choose, in this order: no value, int, float, text
// (the decimal text in the device's number format), bool (value != 0). Setting the same value again raises too.
//
// Authored data (content/assets/<name>.json), every field optional:
//   {"gameEvent": "CoinsChanged", "valueInt": 500, "emptyEvent": false, "intEvent": true, "floatEvent": false,
//    "stringEvent": true, "boolEvent": false}

#include "foundation/values/NumberVariable.h"

class IntVariable : public NumberVariable {
 public:
  int valueInt = 0;

  int Value() const { return valueInt; }
  void SetValue(int value);

  void Load(const nlohmann::json& data) override;
};

/*
 * Stores a float and hands its int, float, text and bool forms to RaiseForms; loading only fills
 * the fields and raises nothing.
 */
#include "foundation/values/FloatVariable.h"

#include <cmath>
#include <limits>

#include "foundation/values/AssetFields.h"
#include "foundation/values/NumberText.h"

int FloatVariable::ToInt(float value) {
  if (std::isnan(value)) return 0;
  // Compared as doubles before the cast, since casting an out-of-range float to int is undefined:
  // 3e9 gives the int maximum, -2.7 gives -2.
  const double truncated = std::trunc(static_cast<double>(value));
  if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(truncated);
}

void FloatVariable::SetValue(float value) {
  valueFloat = value;
  RaiseForms(ToInt(value), value, NumberText::Format(value), value != 0.f);
}

void FloatVariable::Load(const nlohmann::json& data) {
  const AssetFields fields(data, name());
  LoadEventFields(fields);
  fields.Read("valueFloat", valueFloat);
}

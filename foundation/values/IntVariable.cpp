/*
 * Stores the whole number before raising its forms, so a response that reads Value sees the new
 * one; loading raises nothing.
 */
#include "foundation/values/IntVariable.h"

#include "foundation/values/AssetFields.h"
#include "foundation/values/NumberText.h"

void IntVariable::SetValue(int value) {
  valueInt = value;
  RaiseForms(value, static_cast<float>(value), NumberText::Format(value), value != 0);
}

void IntVariable::Load(const nlohmann::json& data) {
  const AssetFields fields(data, name());
  LoadEventFields(fields);
  fields.Read("valueInt", valueInt);
}

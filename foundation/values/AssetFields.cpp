/*
 * Copies fields of one asset's JSON object into variables that already hold their defaults. Each
 * Read overload finds its field through Field, checks the JSON type and, for numbers, the range,
 * and writes the target only when the value fits; WrongType does the reporting. The JSON is held
 * by reference, so it must outlive this object.
 */
#include "foundation/values/AssetFields.h"

#include <cmath>
#include <limits>

#include "foundation/events/GameEvent.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"

const nlohmann::json* AssetFields::Field(const char* field) const {
  // Data that is not an object counts as having no fields, and an explicit null counts as a
  // missing field, so neither logs an error.
  if (!data_.is_object()) return nullptr;
  const auto it = data_.find(field);
  if (it == data_.end() || it->is_null()) return nullptr;
  return &*it;
}

void AssetFields::WrongType(const char* field, const char* expected) const {
  engine::Debug::LogError("Asset '" + assetName_ + "': field '" + field + "' is not " + expected +
                          "; the default is kept");
}

void AssetFields::Read(const char* field, bool& target) const {
  const nlohmann::json* value = Field(field);
  if (!value) return;
  if (value->is_boolean())
    target = value->get<bool>();
  else
    WrongType(field, "a truth value");
}

void AssetFields::Read(const char* field, int& target) const {
  const nlohmann::json* value = Field(field);
  if (!value) return;
  if (value->is_number_integer()) {
    // Read at 64 bits first, so that 3000000000 is seen to be out of range instead of being cut
    // down to some other int.
    const auto number = value->get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      target = static_cast<int>(number);
      return;
    }
  }
  WrongType(field, "a whole number within range");
}

void AssetFields::Read(const char* field, std::int64_t& target) const {
  const nlohmann::json* value = Field(field);
  if (!value) return;
  // The JSON library can hold a whole number as unsigned, and one above the signed maximum would
  // turn negative in the conversion below.
  const bool tooLarge = value->is_number_unsigned() &&
                        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (value->is_number_integer() && !tooLarge)
    target = value->get<std::int64_t>();
  else
    WrongType(field, "a whole number within range");
}

void AssetFields::Read(const char* field, float& target) const {
  const nlohmann::json* value = Field(field);
  if (!value) return;
  if (value->is_number()) {
    const double number = value->get<double>();
    // Tested as a double, because 1e39 is a valid JSON number that no float can hold. Whole
    // numbers are accepted here too.
    if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
      target = static_cast<float>(number);
      return;
    }
  }
  WrongType(field, "a number within range");
}

void AssetFields::Read(const char* field, std::string& target) const {
  const nlohmann::json* value = Field(field);
  if (!value) return;
  if (value->is_string())
    target = value->get<std::string>();
  else
    WrongType(field, "a text");
}

void AssetFields::Read(const char* field, engine::Ref<GameEvent>& target) const {
  const nlohmann::json* value = Field(field);
  if (!value) return;
  if (!value->is_string()) {
    WrongType(field, "an asset name");
    return;
  }
  const std::string name = value->get<std::string>();
  // An empty name clears whatever reference the target held, whereas a missing field leaves it
  // alone.
  if (name.empty()) {
    target.reset();
    return;
  }
  target = engine::Assets::Get<GameEvent>(name);
}

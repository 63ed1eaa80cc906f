#pragma once
// Readers of the fields of a box definition's JSON. A missing or null field keeps the field as it is; a field of
// the wrong kind, or a number that the field cannot hold, sets the reason and answers false.

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace definitionfields {

template <class T>
bool ReadNumber(const nlohmann::json& data, const char* key, T& field, std::string& error) {
  const auto found = data.find(key);
  if (found == data.end() || found->is_null()) return true;
  if (found->is_number()) {
    const long double value = found->is_number_unsigned()  ? static_cast<long double>(found->get<std::uint64_t>())
                              : found->is_number_integer() ? static_cast<long double>(found->get<std::int64_t>())
                                                           : static_cast<long double>(found->get<double>());
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isfinite(value)) {
        field = static_cast<T>(value);
        return true;
      }
    } else {
      if (std::floor(value) == value && value >= static_cast<long double>(std::numeric_limits<T>::min()) &&
          value <= static_cast<long double>(std::numeric_limits<T>::max())) {
        field = static_cast<T>(value);
        return true;
      }
    }
  }
  error = std::string("\"") + key + "\" is not a number of its kind";
  return false;
}

inline bool ReadText(const nlohmann::json& data, const char* key, std::string& field, std::string& error) {
  const auto found = data.find(key);
  if (found == data.end() || found->is_null()) return true;
  if (!found->is_string()) {
    error = std::string("\"") + key + "\" is no text";
    return false;
  }
  field = found->get<std::string>();
  return true;
}

}  // namespace definitionfields

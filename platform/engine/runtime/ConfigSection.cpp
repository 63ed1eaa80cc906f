/*
 * Reads typed values out of a private copy of a JSON object, so later changes to the caller's JSON
 * do not show here. Each reader looks its key up with Find and hands a value it cannot take to
 * Refuse, which logs it. A wrong type yields the fallback, while a number out of range yields the
 * nearer bound. The fallback itself is not checked against the range.
 */
#include "platform/engine/runtime/ConfigSection.h"

#include <cmath>

#include "platform/engine/runtime/Debug.h"

namespace engine {

namespace {

// Printed through JSON to get the short form: 0.5 reads "0.5", where std::to_string would give
// "0.500000".
std::string Shown(double number) { return nlohmann::json(number).dump(); }

}  // namespace

ConfigSection::ConfigSection(const nlohmann::json& section, std::string name)
    : section_(section.is_object() ? section : nlohmann::json::object()), name_(std::move(name)) {}

const nlohmann::json* ConfigSection::Find(const char* key) const {
  auto found = section_.find(key);
  return found == section_.end() ? nullptr : &*found;
}

// The value is dumped on one line, and invalid UTF-8 in it is replaced, because the default error
// handler would throw while the message is being built.
void ConfigSection::Refuse(const char* key, const nlohmann::json& value, const std::string& wanted,
                           const std::string& used) const {
  Debug::LogError("Settings: " + name_ + "." + key + " is " +
                  value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ", not " + wanted + "; " +
                  used + " is used instead");
}

double ConfigSection::Number(const char* key, double fallback, double low, double high) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  const std::string wanted = "a number from " + Shown(low) + " to " + Shown(high);
  if (!value->is_number()) {
    Refuse(key, *value, wanted, Shown(fallback));
    return fallback;
  }
  const double number = value->get<double>();
  if (number >= low && number <= high) return number;
  const double used = number < low ? low : high;
  Refuse(key, *value, wanted, Shown(used));
  return used;
}

int ConfigSection::Int(const char* key, int fallback, int low, int high) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  const std::string wanted = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  // Wholeness is judged by value, not by JSON type: 3.0 is taken as 3, while 3.5 is refused and
  // gives the fallback even when it lies within the range.
  if (!value->is_number() || value->get<double>() != std::floor(value->get<double>())) {
    Refuse(key, *value, wanted, std::to_string(fallback));
    return fallback;
  }
  const double number = value->get<double>();
  // Compared as a double before the cast, so a number too big for int never reaches it: with a
  // range of 1 to 10, 1e12 gives 10.
  if (number >= low && number <= high) return static_cast<int>(number);
  const int used = number < low ? low : high;
  Refuse(key, *value, wanted, std::to_string(used));
  return used;
}

std::string ConfigSection::Text(const char* key, const std::string& fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  Refuse(key, *value, "a text", "\"" + fallback + "\"");
  return fallback;
}

}  // namespace engine

/*
 * Turns the text of a remote value into a truth value, whole number or decimal when it is read,
 * not when it is stored. Both number reads strip the text the same way and fall back to zero
 * instead of failing.
 */
#include "platform/cloud/config/ConfigValue.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/text/Strings.h"

namespace engine::cloud {

namespace {

// Remote values are typed by hand: spaces around a number and a leading '+' are fine.
std::string_view Unsigned(std::string_view text) {
  text = Strings::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

// Infinity and NaN count as no number; out keeps its old value on false.
bool ParseDouble(std::string_view text, double& out) {
  const std::optional<double> value = Strings::ParseFloat(Unsigned(text));
  if (!value || !std::isfinite(*value)) return false;
  out = *value;
  return true;
}

}  // namespace

const char* ValueSourceName(ValueSource source) {
  switch (source) {
    case ValueSource::Remote: return "remote";
    case ValueSource::Default: return "default";
    case ValueSource::None: return "none";
  }
  return "?";
}

bool ConfigValue::BooleanValue() const {
  std::string lower(Strings::Trim(text_));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

// Whole numbers are parsed first because a double loses digits above 2^53. The range test stays
// inside 64 bits, so the cast is defined: "-3.9" gives -3, "1e19" gives 0.
std::int64_t ConfigValue::LongValue() const {
  if (const std::optional<std::int64_t> number = Strings::ParseInt<std::int64_t>(Unsigned(text_))) return *number;
  double real = 0;
  if (ParseDouble(text_, real) && real > -9.2e18 && real < 9.2e18) return static_cast<std::int64_t>(real);
  return 0;
}

double ConfigValue::DoubleValue() const {
  double real = 0;
  return ParseDouble(text_, real) ? real : 0.0;
}

}  // namespace engine::cloud

/*
 * Reads a setting's text as a boolean, integer or floating-point number. Surrounding whitespace is
 * ignored, and text that does not parse gives false or 0 instead of an error.
 */
#include "platform/cloud/ConfigValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::cloud {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool ParseDouble(const std::string& text, double& out) {
  const std::string trimmed = Trimmed(text);
  if (trimmed.empty()) return false;
  const char* begin = trimmed.data();
  // std::from_chars takes a leading minus but not a plus.
  if (*begin == '+') ++begin;
  const char* end = trimmed.data() + trimmed.size();
  auto [rest, error] = std::from_chars(begin, end, out, std::chars_format::general);
  // The whole text has to be used up, so "1.5x" fails; "inf" and "nan" parse but are turned down
  // as not finite.
  return error == std::errc() && rest == end && std::isfinite(out);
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
  std::string lower = Trimmed(text_);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

std::int64_t ConfigValue::LongValue() const {
  const std::string trimmed = Trimmed(text_);
  if (trimmed.empty()) return 0;
  const char* begin = trimmed.data();
  if (*begin == '+') ++begin;
  const char* end = trimmed.data() + trimmed.size();
  std::int64_t number = 0;
  auto [rest, error] = std::from_chars(begin, end, number);
  if (error == std::errc() && rest == end) return number;
  double real = 0;
  // Handles fractions and exponents: "3.9" gives 3 and "1e3" gives 1000. The bounds lie just
  // inside the 64-bit range, because casting a double beyond it is undefined; such numbers give 0.
  if (ParseDouble(trimmed, real) && real > -9.2e18 && real < 9.2e18) return static_cast<std::int64_t>(real);
  return 0;
}

double ConfigValue::DoubleValue() const {
  double real = 0;
  return ParseDouble(text_, real) ? real : 0.0;
}

}  // namespace engine::cloud

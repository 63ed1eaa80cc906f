/*
 * Formats numbers with the culture's "G" format, after turning a float into the double that its
 * shortest decimal text stands for.
 */
#include "foundation/values/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/engine/text/Culture.h"
#include "platform/engine/text/Strings.h"

std::string NumberText::Format(int value) { return engine::Culture::FormatNumber(static_cast<double>(value), "G"); }

std::string NumberText::Format(std::int64_t value) {
  return engine::Culture::FormatNumber(static_cast<double>(value), "G");
}

std::string NumberText::Format(float value) { return engine::Culture::FormatNumber(ShortestDouble(value), "G"); }

double NumberText::ShortestDouble(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  // Without a precision, std::to_chars writes the fewest digits that identify the float; a direct
  // cast to double would carry the float's rounding error into the text.
  const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (written.ec != std::errc{}) return static_cast<double>(value);
  return engine::Strings::ParseFloat(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)))
      .value_or(static_cast<double>(value));
}

#pragma once
// Number and date texts. "Device culture" texts go through the current culture (invariant unless a setting
// says otherwise); cloud dates are read with "en-US" conventions.
//
// Number formats: standard "F2", "N0", "D3", "G", "R" and custom patterns of '0', '#', '.', ',' ("00.00").
// Date format "G" is the general date and time text of the culture.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr std::string_view Invariant = "";

  static constexpr std::size_t kRoundTripBytes = 32;

  static const std::string& Current();
  static void SetCurrent(std::string name);  // "", "en-US", "en-GB", "de-DE", "fr-FR", "sr-Latn-RS"
  static bool IsKnown(std::string_view name);

  static std::string FormatNumber(double value, std::string_view format);
  static std::string FormatNumber(double value, std::string_view format, std::string_view culture);
  // The shortest text that reads back to the same double, invariant.
  static std::string RoundTrip(double value);
  // The same text written into a buffer of the caller's, without allocating; returns its length.
  static std::size_t RoundTrip(double value, char (&buffer)[kRoundTripBytes]);
  static std::optional<double> ParseNumber(std::string_view text, std::string_view culture = Invariant);

  // A clock text through a time-of-day pattern: "HH"/"H" hours, "mm"/"m" minutes, "ss"/"s" seconds (a doubled
  // letter pads to two digits), every other character as it stands; "mm:ss" shows 1 min 5 s as "01:05". An empty
  // pattern reads as "HH:mm:ss". Hours are written as they are, without wrapping at a day.
  static std::string FormatTimeOfDay(int hours, int minutes, int seconds, std::string_view pattern);

  static std::string FormatDateTime(TimePoint value);  // "G", current culture
  static std::string FormatDateTime(TimePoint value, std::string_view culture);
  // Reads the culture's general date (and optional time) text, or an ISO 8601 text; UTC, no zone conversion.
  static std::optional<TimePoint> ParseDateTime(std::string_view text, std::string_view culture);
};

}  // namespace engine

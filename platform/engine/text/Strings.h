#pragma once
// The one trim and the strict number readers every reader of outside text builds on. They know no culture:
// digits, '-' and '.' only. A caller that is more lenient (a leading '+', spaces, a trailing part) strips that
// itself and hands the rest over.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

class Strings {
 public:
  static constexpr std::string_view kSpaces = " \t\r\n";

  // The text without the given bytes at either end (or at the start / the end only).
  static std::string_view Trim(std::string_view text, std::string_view spaces = kSpaces);
  static std::string_view TrimStart(std::string_view text, std::string_view spaces = kSpaces);
  static std::string_view TrimEnd(std::string_view text, std::string_view spaces = kSpaces);

  // The text with its ASCII letters in lower case; every other byte as it is.
  static std::string ToLower(std::string_view text);

  // The first run of decimal digits in the text ("Court 12b7" gives "12"); empty when it holds none.
  static std::string_view FirstDigitRun(std::string_view text);

  // A whole number that is the entire text: an optional '-' and decimal digits. Nothing when the text is empty,
  // holds anything else (a space, a '+', a trailing part) or the number does not fit the type.
  template <class Integer = int>
  static std::optional<Integer> ParseInt(std::string_view text) {
    static_assert(std::is_integral_v<Integer>);
    return Whole(ParseLeading<Integer>(text), text);
  }

  // A decimal number in fixed or exponent form that is the entire text, under the same rules. "inf" and "nan"
  // read as themselves: a caller that needs a finite number checks for one.
  template <class Real = double>
  static std::optional<Real> ParseFloat(std::string_view text) {
    static_assert(std::is_floating_point_v<Real>);
    return Whole(ParseLeading<Real>(text), text);
  }

  // The number at the front of the text; on success the text is left holding what follows it. Nothing (and the
  // text untouched) when the text does not start with a number that fits the type.
  template <class Number>
  static std::optional<Number> ParseLeading(std::string_view& text) {
    Number value{};
    const char* end = text.data() + text.size();
    std::from_chars_result read{};
    if constexpr (std::is_integral_v<Number>) {
      read = std::from_chars(text.data(), end, value);
    } else {
      read = std::from_chars(text.data(), end, value, std::chars_format::general);
    }
    if (read.ec != std::errc{}) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(read.ptr - text.data()));
    return value;
  }

 private:
  template <class Number>
  static std::optional<Number> Whole(std::optional<Number> value, std::string_view rest) {
    if (!rest.empty()) return std::nullopt;
    return value;
  }
};

}  // namespace engine

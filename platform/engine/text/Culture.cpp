/*
 * Turns numbers, clock values and UTC time points into text and back, driven by one table row per
 * culture. The public calls look up their row through Info and hand it to the helpers, which first
 * build or read plain text with '.' as the decimal mark and only then swap in the culture's marks.
 * Signs are carried apart from the digits and put on last, so grouping and zero padding work on
 * digits alone. Parsing walks one position through the text and ends in MakeTime, the single place
 * where date and clock ranges are checked. The current culture's name is the only state that
 * changes.
 */
#include "platform/engine/text/Culture.h"

#include "platform/engine/time/Clock.h"
#include "platform/engine/text/Strings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {

// Decides which field comes first, both when a date is written and when its first two numbers are
// read.
enum class DateOrder { MonthDayYear, DayMonthYear };

struct CultureInfo {
  std::string_view name;
  char decimal;
  char group;
  DateOrder order;
  char dateSeparator;
  bool twelveHour;
  bool padDate;  // 03/07/2026 rather than 3/7/2026
};

// The first row must stay first: Info falls back to it for a name it does not find.
constexpr std::array<CultureInfo, 6> kCultures{{
    {"", '.', ',', DateOrder::MonthDayYear, '/', false, true},
    {"en-US", '.', ',', DateOrder::MonthDayYear, '/', true, false},
    {"en-GB", '.', ',', DateOrder::DayMonthYear, '/', false, true},
    {"de-DE", ',', '.', DateOrder::DayMonthYear, '.', false, true},
    {"fr-FR", ',', ' ', DateOrder::DayMonthYear, '/', false, true},
    {"sr-Latn-RS", ',', '.', DateOrder::DayMonthYear, '.', false, false},
}};

// An unknown name gets the first row instead of an error. The rows are constants, so a caller may
// hold the reference for as long as it likes.
const CultureInfo& Info(std::string_view name) {
  for (const auto& info : kCultures)
    if (info.name == name) return info;
  return kCultures[0];
}

// A function-local static is built on first use, so the name is ready even when another file's
// static initialiser asks for it.
std::string& CurrentName() {
  static std::string name;
  return name;
}

// Expects digits without a sign or decimal mark. A mark goes in wherever the digits still to come
// are a multiple of three: "1234567" gets one with 6 left and one with 3 left, giving "1,234,567".
std::string GroupDigits(const std::string& digits, char group) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[i];
    const std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += group;
  }
  return out;
}

// Fixed-point text with the given decimals, rounding half away from zero as the game's original did.
std::string Fixed(double value, int decimals, bool& negative) {
  // The sign is reported apart and the text is built from the magnitude. Negative zero does not
  // count as negative.
  negative = std::signbit(value) && value != 0.0;
  const double scale = std::pow(10.0, decimals);
  double magnitude = std::fabs(value);
  // Rounding happens here, before fmt sees the value, because fmt settles exact ties towards the
  // even digit: 0.125 at two decimals becomes 12.5, then 13, then "0.13", where fmt alone would
  // write "0.12".
  double scaled = std::round(magnitude * scale);
  std::string text = fmt::format("{:.{}f}", scaled / scale, decimals);
  // A value that rounds away to nothing loses its minus: -0.004 at two decimals is "0.00", not
  // "-0.00".
  if (scaled == 0.0) negative = false;
  return text;
}

// Takes the unsigned '.' text that Fixed returns. Under de-DE with grouping, "1234.50" splits into
// "1234" and "50" and comes back as "1.234,50". Text without a dot is all integer part and gets no
// decimal mark.
std::string ApplyCulture(const std::string& fixedText, const CultureInfo& info, bool grouped) {
  const auto dot = fixedText.find('.');
  std::string integer = fixedText.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string{} : fixedText.substr(dot + 1);
  if (grouped) integer = GroupDigits(integer, info.group);
  if (!fraction.empty()) {
    integer += info.decimal;
    integer += fraction;
  }
  return integer;
}

std::string WithSign(bool negative, std::string text) {
  if (negative) text.insert(text.begin(), '-');
  return text;
}

// Reads the pattern as counts, not as a template: each '0' before the dot is a required digit, and
// after it '0' sets the least and '0' plus '#' the most decimals. Other characters are not copied
// to the output. With "0.0#", 2.5 is fixed to "2.50" and trimmed to "2.5".
std::string Custom(double value, std::string_view pattern, const CultureInfo& info) {
  const auto dot = pattern.find('.');
  const std::string_view integerPart = pattern.substr(0, dot);
  const std::string_view fractionPart = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  int minInteger = 0;
  bool grouped = false;
  for (char c : integerPart) {
    if (c == '0') ++minInteger;
    // One comma anywhere before the dot turns on grouping by three; its position does not matter.
    if (c == ',') grouped = true;
  }
  int minFraction = 0;
  int maxFraction = 0;
  for (char c : fractionPart) {
    if (c == '0') {
      ++minFraction;
      ++maxFraction;
    } else if (c == '#') {
      ++maxFraction;
    }
  }
  bool negative = false;
  std::string text = Fixed(value, maxFraction, negative);
  auto point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string{} : text.substr(point + 1);
  // Only zeros beyond the required decimals go, so those asked for by '0' stay.
  while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  // Without a required integer digit a lone zero is dropped, so "#.##" writes 0.5 as ".5".
  if (integer == "0" && minInteger == 0) integer.clear();
  // Padding comes before grouping so that the added zeros are grouped too: 7 through "0,000"
  // becomes "0007" and then "0,007".
  if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
  if (grouped) integer = GroupDigits(integer, info.group);
  std::string out = integer;
  if (!fraction.empty()) {
    out += info.decimal;
    out += fraction;
  }
  // Zero through "#.##" loses both its integer and its decimals; this keeps the result from being
  // empty.
  if (out.empty()) out.push_back('0');
  return WithSign(negative, std::move(out));
}

// Reads at most maxDigits digits and leaves pos on the first character not taken. -1 means there
// was no digit at pos, which keeps it distinct from a real 0. The callers' limits of 2 and 4 keep
// the value well inside an int.
int ParseDigits(std::string_view text, std::size_t& pos, int maxDigits) {
  int value = 0;
  int count = 0;
  while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  return count == 0 ? -1 : value;
}

// Nothing for a field out of range. The signed checks come first because month and day are then
// cast to unsigned, where a negative number would turn into a large one.
std::optional<Culture::TimePoint> MakeTime(int year, int month, int day, int hour, int minute, int second,
                                           double fraction) {
  if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || !Clock::YearInRange(year))
    return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // The last day depends on month and year, so it is left to the calendar: 30 February passes the
  // checks above and is refused here.
  if (!date.ok()) return std::nullopt;
  const auto dayPoint = sys_days{date};
  auto point = time_point_cast<system_clock::duration>(dayPoint) + hours{hour} + minutes{minute} + seconds{second};
  // Digits finer than the system clock's tick are cut off, not rounded.
  point += duration_cast<system_clock::duration>(duration<double>(fraction));
  return point;
}

// The defaults stand for midnight, which is what a text holding only a date gets.
struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  double fraction = 0.0;
};

// "h:mm" or "h:mm:ss" at pos; moves pos past it.
bool ParseClock(std::string_view text, std::size_t& pos, ClockTime& clock) {
  // Checks the shape only; "25:00" passes here and is refused by MakeTime. After a false return
  // pos may already have moved, so callers give up instead of trying another form.
  clock.hour = ParseDigits(text, pos, 2);
  if (clock.hour < 0 || pos >= text.size() || text[pos++] != ':') return false;
  clock.minute = ParseDigits(text, pos, 2);
  if (clock.minute < 0) return false;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    clock.second = ParseDigits(text, pos, 2);
    if (clock.second < 0) return false;
  }
  return true;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

}  // namespace

const std::string& Culture::Current() { return CurrentName(); }

// An unknown name is not kept; the invariant culture takes its place.
void Culture::SetCurrent(std::string name) { CurrentName() = IsKnown(name) ? std::move(name) : std::string{}; }

bool Culture::IsKnown(std::string_view name) {
  for (const auto& info : kCultures)
    if (info.name == name) return true;
  return false;
}

std::string Culture::FormatNumber(double value, std::string_view format) {
  return FormatNumber(value, format, Current());
}

// The order of the tests matters. NaN and the infinities leave first, since the later steps round
// or cast to an integer. General formats come next, then a letter with an optional precision, and
// whatever remains is treated as a custom pattern.
std::string Culture::FormatNumber(double value, std::string_view format, std::string_view culture) {
  const CultureInfo& info = Info(culture);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (format.empty() || format == "G" || format == "g" || format == "R" || format == "r") {
    std::string text = RoundTrip(value);
    // Only the decimal mark is localised here; the digits are not grouped and an exponent stays as
    // it is.
    for (char& c : text)
      if (c == '.') c = info.decimal;
    return text;
  }
  const char kind = format[0];
  int precision = -1;
  if (format.size() > 1) precision = Strings::ParseInt(format.substr(1)).value_or(-1);
  // A longer format is standard only when everything after its first character is a whole number:
  // "F2" gives 2, while "0.00" fails on ".00". "00" passes too, but '0' matches no letter below
  // and so still reaches Custom.
  const bool standard = format.size() == 1 || precision >= 0;
  if (standard && (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n')) {
    bool negative = false;
    // Two decimals when the letter stands alone.
    const std::string text = Fixed(value, precision < 0 ? 2 : precision, negative);
    const std::string out = ApplyCulture(text, info, kind == 'N' || kind == 'n');
    return WithSign(negative, out);
  }
  if (standard && (kind == 'D' || kind == 'd')) {
    // The cast drops the fraction without rounding, so 7.9 through "D3" is "007". The sign does
    // not count towards the width: -7 gives "-007".
    const long long integer = static_cast<long long>(value);
    std::string digits = std::to_string(integer < 0 ? -integer : integer);
    if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    return WithSign(integer < 0, std::move(digits));
  }
  return Custom(value, format, info);
}

std::string Culture::RoundTrip(double value) {
  char buffer[kRoundTripBytes];
  return std::string(buffer, RoundTrip(value, buffer));
}

// The buffer gets no terminating zero, so only the returned length tells where the text ends.
// Negative zero is written as "0", as is a failed conversion. The longest shortest-form double
// takes 24 characters, which fits.
std::size_t Culture::RoundTrip(double value, char (&buffer)[kRoundTripBytes]) {
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, error == std::errc{} ? static_cast<std::size_t>(end - buffer) : 0);
  if (text.empty() || text == "-0") {
    buffer[0] = '0';
    return 1;
  }
  return text.size();
}

// Group marks are dropped wherever they stand and the decimal mark becomes '.', so under de-DE
// "1.234,5" reads as 1234.5 and "1.5" as 15. Spaces at the ends are trimmed, but a tab or trailing
// text makes the strict reader return nothing.
std::optional<double> Culture::ParseNumber(std::string_view text, std::string_view culture) {
  const CultureInfo& info = Info(culture);
  std::string cleaned;
  for (const char c : Strings::Trim(text, " ")) {
    if (c == info.group && c != info.decimal) continue;
    cleaned += c == info.decimal ? '.' : c;
  }
  if (cleaned.empty()) return std::nullopt;
  // ParseFloat refuses a leading plus, so one is taken off here.
  if (cleaned.front() == '+') cleaned.erase(0, 1);
  return Strings::ParseFloat(cleaned);
}

namespace {

// One unit of a clock text, padded to two digits when asked.
void AppendClockUnit(std::string& out, int value, bool padded) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Padding comes before the sign, so -5 padded is "-05".
  if (padded && digits.size() < 2) digits.insert(0, 1, '0');
  if (value < 0) out += '-';
  out += digits;
}

}  // namespace

std::string Culture::FormatTimeOfDay(int hours, int minutes, int seconds, std::string_view pattern) {
  if (pattern.empty()) pattern = "HH:mm:ss";
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = pattern[i];
    if (letter != 'H' && letter != 'm' && letter != 's') {
      out += letter;
      ++i;
      continue;
    }
    // Letters are taken in pairs from the left: with 5 hours "HHH" is a padded unit followed by a
    // plain one, "055".
    const bool padded = i + 1 < pattern.size() && pattern[i + 1] == letter;
    const int value = letter == 'H' ? hours : letter == 'm' ? minutes : seconds;
    AppendClockUnit(out, value, padded);
    i += padded ? 2 : 1;
  }
  return out;
}

std::string Culture::FormatDateTime(TimePoint value) { return FormatDateTime(value, Current()); }

std::string Culture::FormatDateTime(TimePoint value, std::string_view culture) {
  const CultureInfo& info = Info(culture);
  using namespace std::chrono;
  // Floor, not a cast towards zero, so a time before 1970 falls on its own day with a time of day
  // that is not negative.
  const auto dayPoint = floor<days>(value);
  const year_month_day date{dayPoint};
  const auto timeOfDay = hh_mm_ss{floor<seconds>(value - dayPoint)};
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned day = static_cast<unsigned>(date.day());
  int hour = static_cast<int>(timeOfDay.hours().count());
  const int minute = static_cast<int>(timeOfDay.minutes().count());
  const int second = static_cast<int>(timeOfDay.seconds().count());

  const unsigned first = info.order == DateOrder::MonthDayYear ? month : day;
  const unsigned secondField = info.order == DateOrder::MonthDayYear ? day : month;
  const char separator = info.dateSeparator;
  // For 7 March 2026, en-US gives "3/7/2026", en-GB "07/03/2026" and sr-Latn-RS "7.3.2026".
  const std::string datePart = info.padDate
                                   ? fmt::format("{:02}{}{:02}{}{:04}", first, separator, secondField, separator, year)
                                   : fmt::format("{}{}{}{}{}", first, separator, secondField, separator, year);
  if (info.twelveHour) {
    const char* suffix = hour < 12 ? "AM" : "PM";
    // Hours 0 and 12 both leave 0 and are shown as 12, as "AM" and "PM" respectively.
    int twelve = hour % 12;
    if (twelve == 0) twelve = 12;
    return fmt::format("{} {}:{:02}:{:02} {}", datePart, twelve, minute, second, suffix);
  }
  return fmt::format("{} {:02}:{:02}:{:02}", datePart, hour, minute, second);
}

// A '-' as the fifth character picks the ISO form; no culture in the table separates dates with
// '-', so the two forms cannot be confused. Once a form is picked, a mismatch returns nothing and
// the other is not tried. Either way the whole text must be used up.
std::optional<Culture::TimePoint> Culture::ParseDateTime(std::string_view text, std::string_view culture) {
  const CultureInfo& info = Info(culture);
  std::size_t pos = 0;
  SkipSpaces(text, pos);

  // ISO 8601: yyyy-MM-dd[Thh:mm[:ss[.fff]]][Z]
  if (text.size() >= pos + 10 && text[pos + 4] == '-') {
    const int year = ParseDigits(text, pos, 4);
    if (year < 0 || pos >= text.size() || text[pos++] != '-') return std::nullopt;
    const int month = ParseDigits(text, pos, 2);
    if (month < 0 || pos >= text.size() || text[pos++] != '-') return std::nullopt;
    const int day = ParseDigits(text, pos, 2);
    if (day < 0) return std::nullopt;
    ClockTime clock;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
      ++pos;
      if (!ParseClock(text, pos, clock)) return std::nullopt;
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 and 5 * 0.01.
        double scale = 0.1;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          clock.fraction += (text[pos] - '0') * scale;
          scale /= 10.0;
          ++pos;
        }
      }
    }
    // The times are UTC already, so 'Z' changes nothing. An offset such as "+02:00" is left over
    // and makes the text fail below.
    if (pos < text.size() && text[pos] == 'Z') ++pos;
    SkipSpaces(text, pos);
    if (pos != text.size()) return std::nullopt;
    return MakeTime(year, month, day, clock.hour, clock.minute, clock.second, clock.fraction);
  }

  const int a = ParseDigits(text, pos, 2);
  if (a < 0 || pos >= text.size() || text[pos++] != info.dateSeparator) return std::nullopt;
  const int b = ParseDigits(text, pos, 2);
  if (b < 0 || pos >= text.size() || text[pos++] != info.dateSeparator) return std::nullopt;
  const int year = ParseDigits(text, pos, 4);
  if (year < 0) return std::nullopt;
  // "3/7/2026" is 7 March under en-US and 3 July under en-GB.
  const int month = info.order == DateOrder::MonthDayYear ? a : b;
  const int day = info.order == DateOrder::MonthDayYear ? b : a;
  ClockTime clock;
  SkipSpaces(text, pos);
  if (pos < text.size()) {
    if (!ParseClock(text, pos, clock)) return std::nullopt;
    SkipSpaces(text, pos);
    if (pos < text.size()) {
      // The suffix is optional and must be in capitals, whatever the culture. Without it the hour
      // counts on the 24-hour clock, so en-US also reads "3/7/2026 15:05".
      const std::string_view suffix = text.substr(pos, 2);
      if (suffix != "AM" && suffix != "PM") return std::nullopt;
      // Checked before the hour is shifted, so "15:05 PM" is refused. After that "12:30 AM"
      // becomes 0:30 and "3:05 PM" becomes 15:05.
      if (clock.hour < 1 || clock.hour > 12) return std::nullopt;
      if (suffix == "AM" && clock.hour == 12) clock.hour = 0;
      if (suffix == "PM" && clock.hour != 12) clock.hour += 12;
      pos += 2;
      SkipSpaces(text, pos);
    }
    if (pos != text.size()) return std::nullopt;
  }
  return MakeTime(year, month, day, clock.hour, clock.minute, clock.second, 0.0);
}

}  // namespace engine

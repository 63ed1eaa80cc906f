/*
 * Walks the pattern once, replacing the time letters with numbers through AppendUnit and copying
 * other characters unchanged.
 */
#include "foundation/timers/TimeOfDayFormat.h"

namespace {

void AppendUnit(std::string& out, int value, bool padded) {
  // The sign is added after padding, so -5 padded gives "-05".
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (padded && digits.size() < 2) digits.insert(0, 1, '0');
  if (value < 0) out += '-';
  out += digits;
}

}  // namespace

std::string TimeOfDayFormat::Format(int hours, int minutes, int seconds, std::string_view pattern) {
  if (pattern.empty()) pattern = kDefaultPattern;
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = pattern[i];
    if (letter != 'H' && letter != 'm' && letter != 's') {
      out += letter;
      ++i;
      continue;
    }
    // At most two equal letters form one unit: "HHH" with 5 hours gives "05" and then "5".
    const bool padded = i + 1 < pattern.size() && pattern[i + 1] == letter;
    const int value = letter == 'H' ? hours : letter == 'm' ? minutes : seconds;
    AppendUnit(out, value, padded);
    i += padded ? 2 : 1;
  }
  return out;
}

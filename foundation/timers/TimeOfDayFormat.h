#pragma once
// Clock texts of the whole-second countdown: hours, minutes and seconds written through a time-of-day pattern.
//
// Pattern letters: "HH" / "H" hours, "mm" / "m" minutes, "ss" / "s" seconds (the doubled letter pads to two
// digits); every other character is written as it stands, so "mm:ss" shows 1 min 5 s as "01:05". An empty
// pattern reads as "HH:mm:ss". Hours are written as they are, without wrapping at a day.

#include <string>
#include <string_view>

class TimeOfDayFormat {
 public:
  static constexpr std::string_view kDefaultPattern = "HH:mm:ss";

  static std::string Format(int hours, int minutes, int seconds, std::string_view pattern);
};

#pragma once
// Numbers as the player sees them: the decimal text in the device's number format.
// A float is written with the fewest digits that read back to the same float, so 0.1f shows as "0.1".

#include <cstdint>
#include <string>

class NumberText {
 public:
  static std::string Format(int value);
  static std::string Format(std::int64_t value);
  static std::string Format(float value);
  // The float's shortest decimal value as a double (0.1f gives 0.1, not 0.100000001490116).
  static double ShortestDouble(float value);
};

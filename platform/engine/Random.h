#pragma once
// The process-wide random source. Range(int a, int b) excludes b (equal bounds give a; reversed bounds are
// swapped, so Range(5, 2) draws 2, 3 or 4); Range(float a, float b)
// includes both ends; value() is in [0, 1]. Tests seed it or script the next results.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();

  // The next draws answer these results in order, whatever the bounds, then drawing goes on as before.
  static void Script(std::initializer_list<double> results);
  static void Script(std::span<const double> results);
  static void ClearScript();
  static std::size_t scriptedLeft();

 private:
  static std::uint64_t NextBits();
  static bool TakeScripted(double& result);
};

}  // namespace engine

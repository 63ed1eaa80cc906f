#pragma once
// The process-wide random source. Range(int a, int b) excludes b (equal bounds give a; reversed bounds are
// swapped, so Range(5, 2) draws 2, 3 or 4); Range(float a, float b)
// includes both ends; value() is in [0, 1]. Tests seed it or script the next results.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Inline for the common case: nothing scripted, ordered bounds, and bits below the rejection zone (see
  // RangeRest for the rest).
  static int Range(int minInclusive, int maxExclusive) {
    if (scriptedCount_ == 0 && minInclusive < maxExclusive) {
      const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
      const std::uint64_t bits = NextBits();
      if (bits <= UINT64_MAX - span) {
        return static_cast<int>(minInclusive + Offset(bits, span));
      }
      return RangeRest(minInclusive, span, bits);
    }
    return RangeScriptedOrReversed(minInclusive, maxExclusive);
  }
  static float Range(float minInclusive, float maxInclusive);
  static float value();

  // The next draws answer these results in order, whatever the bounds, then drawing goes on as before.
  static void Script(std::initializer_list<double> results);
  static void Script(std::span<const double> results);
  static void ClearScript();
  static std::size_t scriptedLeft();

 private:
  static std::uint64_t NextBits() {  // xoshiro256**
    auto& s = words_;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static std::int64_t Offset(std::uint64_t bits, std::uint64_t span) {
    return static_cast<std::int64_t>((span & (span - 1)) == 0 ? bits & (span - 1) : bits % span);
  }
  // The draw from low over span when the first bits fell where rejection may apply.
  static int RangeRest(std::int64_t low, std::uint64_t span, std::uint64_t bits);
  static int RangeScriptedOrReversed(int minInclusive, int maxExclusive);
  static bool TakeScripted(double& result);

  // The generator's words and the count of scripted results waiting are constant-initialised, so that a draw
  // reads them without a guard; a draw checks the count before it touches the queue (made on first use).
  static inline constinit std::uint64_t words_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull,
                                                     0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
  static inline constinit std::size_t scriptedCount_ = 0;
};

}  // namespace engine

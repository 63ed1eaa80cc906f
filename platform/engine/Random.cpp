#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The generator's words are constant-initialised, so that a draw reads them without a guard; so is the count of
// scripted results waiting, which a draw checks before it touches the queue (made on first use).
constinit std::uint64_t words[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                    0x2545F4914F6CDD1Dull};
constinit std::size_t scriptedCount = 0;
std::deque<double>& Scripted() {
  static std::deque<double> scripted;
  return scripted;
}
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(std::uint64_t seed) {
  for (auto& word : words) word = SplitMix(seed);
  ClearScript();
}

std::uint64_t Random::NextBits() {  // xoshiro256**
  auto& s = words;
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

bool Random::TakeScripted(double& result) {
  if (scriptedCount == 0) return false;
  auto& scripted = Scripted();
  result = scripted.front();
  scripted.pop_front();
  --scriptedCount;
  return true;
}

int Random::Range(int minInclusive, int maxExclusive) {
  double scripted = 0.0;
  if (TakeScripted(scripted)) return static_cast<int>(scripted);
  if (maxExclusive == minInclusive) return minInclusive;
  // Reversed bounds are swapped: the draw is from [max, min).
  const std::int64_t low = std::min(minInclusive, maxExclusive);
  const std::int64_t high = std::max(minInclusive, maxExclusive);
  const auto span = static_cast<std::uint64_t>(high - low);
  // Rejection keeps the draw unbiased: bits from UINT64_MAX - UINT64_MAX % span up are drawn again. That limit is
  // above UINT64_MAX - span, so bits at or below it are taken without working the limit out.
  std::uint64_t bits = NextBits();
  if (bits > UINT64_MAX - span) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    while (bits >= limit) bits = NextBits();
  }
  const std::uint64_t offset = (span & (span - 1)) == 0 ? bits & (span - 1) : bits % span;
  return static_cast<int>(low + static_cast<std::int64_t>(offset));
}

float Random::Range(float minInclusive, float maxInclusive) {
  double scripted = 0.0;
  if (TakeScripted(scripted)) return static_cast<float>(scripted);
  const double unit = static_cast<double>(NextBits() >> 40) / static_cast<double>((1ull << 24) - 1);
  return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit);
}

float Random::value() { return Range(0.f, 1.f); }

void Random::Script(std::initializer_list<double> results) { Script(std::span<const double>(results.begin(), results.size())); }

void Random::Script(std::span<const double> results) {
  auto& scripted = Scripted();
  for (double result : results) scripted.push_back(result);
  scriptedCount = scripted.size();
}

void Random::ClearScript() {
  Scripted().clear();
  scriptedCount = 0;
}

std::size_t Random::scriptedLeft() { return scriptedCount; }

}  // namespace engine

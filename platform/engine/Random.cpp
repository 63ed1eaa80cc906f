#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct RandomState {
  std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
  std::deque<double> scripted;
};
RandomState& State() {
  static RandomState state;
  return state;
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
  auto& state = State();
  for (auto& word : state.s) word = SplitMix(seed);
  state.scripted.clear();
}

std::uint64_t Random::NextBits() {  // xoshiro256**
  auto& s = State().s;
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
  auto& scripted = State().scripted;
  if (scripted.empty()) return false;
  result = scripted.front();
  scripted.pop_front();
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
  // Rejection keeps the draw unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  do {
    bits = NextBits();
  } while (bits >= limit);
  return static_cast<int>(low + static_cast<std::int64_t>(bits % span));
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
  for (double result : results) State().scripted.push_back(result);
}

void Random::ClearScript() { State().scripted.clear(); }

std::size_t Random::scriptedLeft() { return State().scripted.size(); }

}  // namespace engine

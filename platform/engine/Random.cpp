#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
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
}  // namespace

void Random::InitState(std::uint64_t seed) {
  for (auto& word : words_) word = SplitMix(seed);
  ClearScript();
}

bool Random::TakeScripted(double& result) {
  if (scriptedCount_ == 0) return false;
  auto& scripted = Scripted();
  result = scripted.front();
  scripted.pop_front();
  --scriptedCount_;
  return true;
}

int Random::RangeScriptedOrReversed(int minInclusive, int maxExclusive) {
  double scripted = 0.0;
  if (TakeScripted(scripted)) return static_cast<int>(scripted);
  if (maxExclusive == minInclusive) return minInclusive;
  // Reversed bounds are swapped: the draw is from [max, min).
  const std::int64_t low = std::min(minInclusive, maxExclusive);
  const std::int64_t high = std::max(minInclusive, maxExclusive);
  const auto span = static_cast<std::uint64_t>(high - low);
  const std::uint64_t bits = NextBits();
  return bits <= UINT64_MAX - span ? static_cast<int>(low + Offset(bits, span)) : RangeRest(low, span, bits);
}

int Random::RangeRest(std::int64_t low, std::uint64_t span, std::uint64_t bits) {
  // Rejection keeps the draw unbiased: bits from UINT64_MAX - UINT64_MAX % span up are drawn again. That limit is
  // above UINT64_MAX - span, so bits at or below it are taken without working the limit out (the inline path).
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  while (bits >= limit) bits = NextBits();
  return static_cast<int>(low + Offset(bits, span));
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
  scriptedCount_ = scripted.size();
}

void Random::ClearScript() {
  Scripted().clear();
  scriptedCount_ = 0;
}

std::size_t Random::scriptedLeft() { return scriptedCount_; }

}  // namespace engine

/*
 * Sorts the keys once, at construction, so that Evaluate can find the segment around a time by
 * binary search and blend its two keys. EaseInOut and Linear only choose the tangents of a two-key
 * curve.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys that share a time keep their given order; inside the curve the last of them
  // supplies the value at that time.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return AnimationCurve({{time0, value0, 0.f, 0.f}, {time1, value1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.f;
  return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // With time strictly between the first and last key, next is neither begin nor end, so both
  // neighbours exist.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, hence the factor span. EaseInOut(0, 0, 1, 1) at 0.25
  // leaves only h01, 0.15625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine

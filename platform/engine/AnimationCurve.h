#pragma once
// A curve of keys (time, value, incoming and outgoing slope), evaluated as cubic Hermite segments between
// neighbouring keys; before the first key and after the last one it holds their values. An empty curve is 0.
//
//   AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
//   float eased = ease.Evaluate(t);

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // The keys are kept in time order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // From (time0, value0) to (time1, value1) with flat ends.
  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
  // A straight line from (time0, value0) to (time1, value1).
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine

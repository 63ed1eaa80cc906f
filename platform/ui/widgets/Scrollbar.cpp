/*
 * Keeps value and size within 0 to 1, with NaN stored as 0.
 */
#include "platform/ui/widgets/Scrollbar.h"

#include <cmath>

namespace engine::ui {

void Scrollbar::setValue(float value) {
  const float clamped = std::isnan(value) ? 0.f : math::Clamp01(value);
  // NaN, unequal even to itself, would get past this test on every call.
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) { value_ = std::isnan(value) ? 0.f : math::Clamp01(value); }

void Scrollbar::setSize(float size) { size_ = std::isnan(size) ? 0.f : math::Clamp01(size); }

}  // namespace engine::ui

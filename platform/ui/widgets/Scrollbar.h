#pragma once
// A scroll bar: a value from 0 to 1 and the handle's size. A scroll view bound to it keeps the two in step.

#include "platform/ui/events/Action.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

class Scrollbar final : public Selectable {
 public:
  Action<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1; calls onValueChanged when the value changes.
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void setSize(float size);

 private:
  float value_ = 0.f;
  float size_ = 0.2f;
};

}  // namespace engine::ui

#pragma once
// A bar drawn by the fill of the image on the same object: a value over a shared maximum. Without a maximum,
// or with a maximum of 0 or less, the fill stays as it is.

#include "foundation/values/FloatVariable.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Image.h"

class ProgressBarHandler : public engine::Behaviour {
 public:
  engine::Ref<FloatVariable> maxValue;
  engine::Ref<IntVariable> maxValueInt;
  engine::Ref<engine::ui::Image> progressBar;
  // The last whole value shown, kept for a change of the maximum.
  int currentValue = 0;

  void RefreshProgressBar(float value);
  void RefreshProgressBar(int value);
  // The last whole value over the maximum as it is now.
  void RefreshProgressBarMaxValue();

  void OnEnable() override;

 private:
  void FillOverIntMaximum();
};

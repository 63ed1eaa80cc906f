/*
 * Turns a value into an image fill by dividing it by a float or a whole maximum, depending on the
 * overload called. Only the whole-number overload remembers its value for
 * RefreshProgressBarMaxValue.
 */
#include "shell/widgets/ProgressBarHandler.h"

#include "platform/engine/objects/GameObject.h"

void ProgressBarHandler::OnEnable() { progressBar = GetComponent<engine::ui::Image>(); }

void ProgressBarHandler::RefreshProgressBar(float value) {
  if (!maxValue || maxValue->Value() <= 0.f || !progressBar) return;
  progressBar->setFillAmount(value / maxValue->Value());
}

void ProgressBarHandler::RefreshProgressBar(int value) {
  currentValue = value;
  FillOverIntMaximum();
}

void ProgressBarHandler::RefreshProgressBarMaxValue() { FillOverIntMaximum(); }

void ProgressBarHandler::FillOverIntMaximum() {
  if (!maxValueInt || maxValueInt->Value() <= 0 || !progressBar) return;
  // Both sides are cast because whole division would drop the fraction: 7 of 10 has to give 0.7,
  // not 0.
  progressBar->setFillAmount(static_cast<float>(currentValue) / static_cast<float>(maxValueInt->Value()));
}

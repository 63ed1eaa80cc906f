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
  // A bar with only a fractional maximum shows whole values over it too.
  const float maximum = maxValueInt ? static_cast<float>(maxValueInt->Value()) : maxValue ? maxValue->Value() : 0.f;
  if (maximum <= 0.f || !progressBar) return;
  progressBar->setFillAmount(static_cast<float>(currentValue) / maximum);
}

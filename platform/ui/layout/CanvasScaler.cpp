/*
 * Computes a canvas's scale factor, falling back to 1 when the settings or the screen give no
 * usable ratio.
 */
#include "platform/ui/layout/CanvasScaler.h"

#include <cmath>

#include "platform/engine/Screen.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || Screen::width() <= 0 || Screen::height() <= 0)
    return 1.f;
  const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  const float match = math::Clamp01(matchWidthOrHeight);
  // Blending logarithms lets opposite ratios cancel: width ratio 2 and height ratio 0.5, matched
  // at 0.5, give 2^0 = 1.
  return std::pow(2.f, math::LerpUnclamped(logWidth, logHeight, match));
}

}  // namespace engine::ui

#pragma once
// Scales a screen-space canvas: a constant factor, or the screen size against a reference resolution, matched
// on width (0), height (1) or a blend of both (logarithmic, as the usual UI scaler does).

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Behaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.f;
  Vector2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.f;

  float ComputeScaleFactor() const;
};

}  // namespace engine::ui

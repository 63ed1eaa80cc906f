#pragma once
// Sizes its rectangle to what the layout group on the same object needs, per axis.

#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Behaviour {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
};

}  // namespace engine::ui

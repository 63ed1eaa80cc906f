#pragma once
// A mask on an object with a graphic: clips its subtree to its rectangle like RectMask2D, and can hide its
// own graphic.

#include "platform/ui/graphics/RectMask2D.h"

namespace engine::ui {

class Mask final : public RectMask2D {
 public:
  bool showMaskGraphic = true;
};

}  // namespace engine::ui

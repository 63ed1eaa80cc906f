/*
 * Bounds the fill amount and fits the rectangle to the shown sprite.
 */
#include "platform/ui/graphics/Image.h"

#include <cmath>

#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : math::Clamp01(amount); }

void Image::SetNativeSize() {
  const auto& shown = overrideSprite();
  if (!shown) return;
  if (auto* rt = rectTransform()) {
    // With equal anchors the parent's size adds nothing, so the size delta is the whole size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(shown->rect().size());
  }
}

}  // namespace engine::ui

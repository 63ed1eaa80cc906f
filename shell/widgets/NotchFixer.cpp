/*
 * Compares both anchors component by component with the engine's approximate float comparison, so
 * tiny rounding differences do not matter; offsets are not considered.
 */
#include "shell/widgets/NotchFixer.h"

#include "platform/engine/Math.h"

namespace {

bool Approximately(const engine::Vector2& a, const engine::Vector2& b) {
  return engine::math::Approximately(a.x, b.x) && engine::math::Approximately(a.y, b.y);
}

}  // namespace

bool NotchFixer::IsStreched(const engine::ui::RectTransform& rt) {
  return Approximately(rt.anchorMin(), {0.f, 0.f}) && Approximately(rt.anchorMax(), {1.f, 1.f});
}

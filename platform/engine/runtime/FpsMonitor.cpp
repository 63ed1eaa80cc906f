/*
 * Answers the held value if there is one, otherwise inverts the frame time: 0.02 seconds gives 50,
 * and a zero frame gives 0 instead of dividing.
 */
#include "platform/engine/runtime/FpsMonitor.h"

#include "platform/engine/time/Time.h"

namespace engine {

float FpsMonitor::CurrentFps() const {
  if (held_) return *held_;
  const float frame = Time::unscaledDeltaTime();
  return frame > 0.f ? 1.f / frame : 0.f;
}

}  // namespace engine

#pragma once
// A frame-rate monitor: the frames per second of the last frame, from the unscaled frame time. Tests can hold
// it at a value.

#include <optional>

#include "platform/engine/objects/Behaviour.h"

namespace engine {

class FpsMonitor : public Behaviour {
 public:
  float CurrentFps() const;
  void HoldAt(std::optional<float> fps) { held_ = fps; }

 private:
  std::optional<float> held_;
};

}  // namespace engine

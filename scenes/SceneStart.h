#pragma once
// Runs the scene's start-up actions once, when the scene's objects have all woken (at the first Start).

#include <functional>
#include <vector>

#include "platform/engine/objects/Behaviour.h"

namespace scenes {

class SceneStart : public engine::Behaviour {
 public:
  std::vector<std::function<void()>> actions;

 protected:
  void Start() override;
};

}  // namespace scenes

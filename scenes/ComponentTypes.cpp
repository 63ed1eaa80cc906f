#include "scenes/ComponentTypes.h"

#include "platform/anim/AnimComponentTypes.h"
#include "platform/audio/AudioComponentTypes.h"
#include "platform/physics/PhysicsComponentTypes.h"

namespace scenes {

void RegisterComponentTypes() {
  engine::anim::RegisterComponentTypes();
  engine::audio::RegisterComponentTypes();
  engine::physics::RegisterComponentTypes();
}

}  // namespace scenes

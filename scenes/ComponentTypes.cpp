#include "scenes/ComponentTypes.h"

#include "platform/anim/AnimComponentTypes.h"
#include "platform/audio/AudioComponentTypes.h"
#include "platform/physics/PhysicsComponentTypes.h"
#include "platform/render/RenderComponentTypes.h"
#include "platform/ui/UiComponentTypes.h"

namespace scenes {

void RegisterComponentTypes() {
  engine::anim::RegisterComponentTypes();
  engine::audio::RegisterComponentTypes();
  engine::physics::RegisterComponentTypes();
  engine::RegisterRenderComponentTypes();
  engine::ui::RegisterComponentTypes();
}

}  // namespace scenes

#include "platform/anim/AnimComponentTypes.h"

#include "platform/anim/Animator.h"
#include "platform/engine/objects/ComponentFields.h"

namespace engine::anim {

void RegisterComponentTypes() {
  // A controller is named by its asset; an update mode the reader does not know is the normal one.
  ComponentFields<Animator>()
      .Asset("controller", &Animator::runtimeAnimatorController,
             [](Animator& animator, const std::string& name) { animator.SetController(name); })
      .Enum("updateMode", std::array<const char*, 2>{"Normal", "UnscaledTime"}, &Animator::updateMode,
            &Animator::setUpdateMode, /*unknownIsDefault=*/true)
      .Field("applyRootMotion", &Animator::applyRootMotion, &Animator::setApplyRootMotion)
      .Register("Animator");
}

}  // namespace engine::anim

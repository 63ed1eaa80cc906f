/*
 * Registers component types under string names, together with the fields that can be read and set
 * by key. RegisterComponentTypes is the way in: it runs the platform modules' registrations, then
 * adds the shooters, the character rig, the base scene and a few small components. The helper
 * templates turn a member pointer into a getter and a setter, so a reference field needs just its
 * key and member. Keys are separate from the C++ names, so renaming a member leaves its key
 * unchanged.
 */
#include "scenes/ComponentTypes.h"

#include <string>

#include "items/dressing/CharacterSetUp.h"
#include "lootboxes/opening/LootBoxOpenAnimEvents.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "platform/anim/AnimComponentTypes.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioComponentTypes.h"
#include "platform/engine/objects/ComponentFields.h"
#include "platform/physics/PhysicsComponentTypes.h"
#include "platform/render/RenderComponentTypes.h"
#include "platform/ui/UiComponentTypes.h"
#include "scenes/match/CreateBaseScene.h"
#include "shell/camera/ManualCameraRenderer.h"
#include "shell/camera/NoFogOnCamera.h"

namespace scenes {

namespace {

// Handed to Reference as the step from a GameObject to the Transform that stands for it.
engine::Transform* TransformOf(engine::GameObject* object) { return object->transform(); }

// A reference to another object of the tree, kept as the object; written as its path.
template <class T, class C>
void ObjectReference(engine::ComponentFields<T>& fields, const char* key, engine::Ref<engine::GameObject> C::*member) {
  // Reference works in Transforms while the member holds a GameObject, so the getter goes from
  // object to transform, with null staying null, and the setter goes back through gameObject().
  // The setter needs a non-null target.
  fields.template Reference<engine::Transform>(
      key,
      [member](const T& component) -> engine::Transform* {
        const engine::GameObject* object = (component.*member).get();
        return object ? object->transform() : nullptr;
      },
      [member](T& component, engine::Transform* target) { component.*member = target->gameObject(); }, &TransformOf);
}

// A transform elsewhere in the tree.
template <class T>
void TransformReference(engine::ComponentFields<T>& fields, const char* key,
                        engine::Ref<engine::Transform> T::*member) {
  fields.template Reference<engine::Transform>(
      key, [member](const T& component) { return (component.*member).get(); },
      [member](T& component, engine::Transform* target) { component.*member = target; }, &TransformOf);
}

// The hand targets and elbow hints of a shooter, which the rig carries.
template <class Shooter>
void RegisterShooter(const std::string& type) {
  engine::ComponentFields<Shooter> fields;
  // If a shooter inherits the member, the type of &Shooter::leftElbow names the base class that
  // declares it; this is why ObjectReference deduces C apart from T.
  ObjectReference(fields, "IKTargetBallForLeftHand", &Shooter::IKTargetBallForLeftHand);
  ObjectReference(fields, "IKTargetBallForRightHand", &Shooter::IKTargetBallForRightHand);
  ObjectReference(fields, "leftElbow", &Shooter::leftElbow);
  ObjectReference(fields, "rightElbow", &Shooter::rightElbow);
  fields.Register(type);
}

void RegisterCharacterSetUp() {
  engine::ComponentFields<CharacterSetUp> fields;
  TransformReference(fields, "shirtHolder", &CharacterSetUp::shirtHolder);
  TransformReference(fields, "shortsHolder", &CharacterSetUp::shortsHolder);
  TransformReference(fields, "sneakersHolder", &CharacterSetUp::sneakersHolder);
  TransformReference(fields, "beardHolder", &CharacterSetUp::beardHolder);
  TransformReference(fields, "hairHolder", &CharacterSetUp::hairHolder);
  TransformReference(fields, "ballHolder", &CharacterSetUp::ballHolder);
  TransformReference(fields, "leftBallHolder", &CharacterSetUp::leftBallHolder);
  TransformReference(fields, "rightBallHolder", &CharacterSetUp::rightBallHolder);
  TransformReference(fields, "armGearHolder", &CharacterSetUp::armGearHolder);
  TransformReference(fields, "headwearHolder", &CharacterSetUp::headwearHolder);
  TransformReference(fields, "chainHolder", &CharacterSetUp::chainHolder);
  TransformReference(fields, "guardsHolder", &CharacterSetUp::guardsHolder);
  // The animator is stored as the component itself, so no conversion through a Transform is
  // needed.
  fields.template Reference<engine::anim::Animator>(
      "animator", [](const CharacterSetUp& rig) { return rig.animator.get(); },
      [](CharacterSetUp& rig, engine::anim::Animator* animator) { rig.animator = animator; });
  // Builds the access pair for one controller member: reading returns the stored controller,
  // writing takes a name and stores what Load gives for it. Both inner lambdas copy the member
  // pointer, because they are used after this call has returned.
  const auto controller = [](CharacterSetUp::Controller CharacterSetUp::*member) {
    return std::pair{[member](const CharacterSetUp& rig) { return rig.*member; },
                     [member](CharacterSetUp& rig, const std::string& name) {
                       rig.*member = engine::anim::AnimatorController::Load(name);
                     }};
  };
  // The three controllers differ just in key and member: the "cinematicAnimator" pass yields a get
  // and load that touch cinematicAnimator alone.
  for (auto [key, member] : {std::pair{"gameplayAnimator", &CharacterSetUp::gameplayAnimator},
                             std::pair{"cinematicAnimator", &CharacterSetUp::cinematicAnimator},
                             std::pair{"mainMenuAnimator", &CharacterSetUp::mainMenuAnimator}}) {
    auto [get, load] = controller(member);
    fields.Asset(key, get, load);
  }
  fields.Register("CharacterSetUp");
}

}  // namespace

void RegisterComponentTypes() {
  engine::anim::RegisterComponentTypes();
  engine::audio::RegisterComponentTypes();
  engine::physics::RegisterComponentTypes();
  engine::RegisterRenderComponentTypes();
  engine::ui::RegisterComponentTypes();
  // One template serves both shooters, so each type must offer the same four members.
  RegisterShooter<PlayerController>("PlayerController");
  RegisterShooter<PlayerControllerCPU>("PlayerControllerCPU");
  RegisterCharacterSetUp();
  CreateBaseScene::RegisterType();
  // Registered by name alone, with no fields to set.
  engine::ComponentFields<LootBoxOpenAnimEvents>().Register("LootBoxOpenAnimEvents");
  // The camera components a city's scene may carry: a camera rendered at a reduced rate, and one without fog.
  engine::ComponentFields<ManualCameraRenderer>().Field("fps", &ManualCameraRenderer::fps).Register("ManualCameraRenderer");
  engine::ComponentFields<NoFogOnCamera>().Field("AllowFog", &NoFogOnCamera::AllowFog).Register("NoFogOnCamera");
}

}  // namespace scenes

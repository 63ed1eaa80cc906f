/*
 * Builds a match character's object tree in code and starts the shooter of the side it is spawned
 * for. BuildMatchCharacter makes the bare tree with the animator, hand targets and elbow hints,
 * and BuildCharacterRig extends that same tree with meshes and dressing points.
 * SpawnMatchCharacter prefers the registered template and builds the bare tree only without one.
 * The pieces find each other by object name, so the names given while building and the paths
 * looked up later must change together.
 */
#include "scenes/match/MatchCharacter.h"

#include <memory>
#include <string>
#include <vector>

#include "items/dressing/CharacterSetUp.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace scenes {

namespace {

// Only the holder carries the release offset; the target under it gets none of its own. The side
// factor mirrors x: a releaseSide of 0.2 gives 0.2 for side 1 and -0.2 for side -1, at the same
// height and forward distance.
engine::GameObject* HandTarget(const char* spot, const char* name, float side, engine::Transform* rig) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  engine::GameObject* holder = engine::GameObject::Create(spot, rig);
  holder->transform()->setLocalPosition({side * layout.releaseSide, layout.releaseUp, layout.releaseForward});
  return engine::GameObject::Create(name, holder->transform());
}

}  // namespace

// Each lookup result is used without a check, so both ball spots with their targets and both
// elbows must already be under the rig.
void WireShooterToRig(ShooterBase& shooter, engine::Transform* rig) {
  shooter.IKTargetBallForLeftHand = rig->Find("RightHandedBallSpot/IKTargetBallForLeftHand")->gameObject();
  shooter.IKTargetBallForRightHand = rig->Find("LeftHandedBallSpot/IKTargetBallForRightHand")->gameObject();
  shooter.leftElbow = rig->Find("LeftElbow")->gameObject();
  shooter.rightElbow = rig->Find("RightElbow")->gameObject();
}

namespace {

// The order of the names is the order of the material slots: {"Shirt", "ShirtTrim"} puts the trim
// in slot 1, counted from 0.
template <class R>
engine::Transform* Mesh(const char* name, engine::Transform* parent, std::vector<const char*> materials) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  std::vector<std::shared_ptr<engine::Material>> slots;
  for (const char* material : materials) slots.push_back(engine::Material::Create(material));
  object->AddComponent<R>()->setSharedMaterials(std::move(slots));
  return object->transform();
}

engine::Transform* Point(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent)->transform();
}

// Returns the empty holder, not the "Ball" child with the mesh, so the rig component keeps the
// point the ball hangs from.
engine::Transform* HandBall(const char* name, engine::Transform* parent) {
  engine::Transform* holder = Point(name, parent);
  Mesh<engine::MeshRenderer>("Ball", holder, {"HandBall"});
  return holder;
}

}  // namespace

engine::GameObject* BuildCharacterRig(engine::Transform* parent, const std::string& name, const AddShooters& shooters) {
  // Comes before the other parts: it keeps "Rig" the root's first child and gives the animator
  // lookup below its object.
  engine::GameObject* root = BuildMatchCharacter(parent, shooters);
  root->setName(name);
  engine::Transform* top = root->transform();
  auto* rig = root->AddComponent<CharacterSetUp>();
  engine::Transform* body = Point("Body", top);
  rig->shirtHolder = Mesh<engine::SkinnedMeshRenderer>("Shirt", body, {"Shirt", "ShirtTrim"});
  rig->shortsHolder = Mesh<engine::SkinnedMeshRenderer>("Shorts", body, {"Shorts"});
  rig->sneakersHolder = Mesh<engine::SkinnedMeshRenderer>("Sneakers", body, {"Sneakers"});
  rig->ballHolder = Mesh<engine::MeshRenderer>("BallHolder", top, {"Ball"});
  rig->leftBallHolder = HandBall("LeftBallHolder", top);
  rig->rightBallHolder = HandBall("RightBallHolder", top);
  rig->beardHolder = Point("Beard", top);
  rig->hairHolder = Point("Hair", top);
  rig->armGearHolder = Point("ArmGear", top);
  rig->headwearHolder = Point("Headwear", top);
  rig->chainHolder = Point("Chain", top);
  rig->guardsHolder = Point("Guards", top);
  rig->animator = top->Find("Rig")->gameObject()->GetComponent<engine::anim::Animator>();
  rig->gameplayAnimator = engine::anim::AnimatorController::Load(kCharacterGameplayController);
  rig->cinematicAnimator = engine::anim::AnimatorController::Load(kCharacterCinematicController);
  rig->mainMenuAnimator = engine::anim::AnimatorController::Load(kCharacterMainMenuController);
  return root;
}

engine::GameObject* BuildMatchCharacter(engine::Transform* parent, const AddShooters& shooters) {
  engine::GameObject* root = engine::GameObject::Create("MatchCharacter", parent);
  engine::GameObject* rig = engine::GameObject::Create("Rig", root->transform());
  rig->AddComponent<engine::anim::Animator>()->SetController(kCharacterGameplayController);
  // Targets and elbows must exist before the shooters are added, because WireShooterToRig looks
  // them up by path.
  HandTarget("RightHandedBallSpot", "IKTargetBallForLeftHand", 1.f, rig->transform());
  HandTarget("LeftHandedBallSpot", "IKTargetBallForRightHand", -1.f, rig->transform());
  engine::GameObject::Create("LeftElbow", rig->transform())->transform()->setLocalPosition({-0.35f, 1.35f, 0.1f});
  engine::GameObject::Create("RightElbow", rig->transform())->transform()->setLocalPosition({0.35f, 1.35f, 0.1f});
  if (shooters) {
    // A given function replaces both default shooters, and whatever it adds it must also wire to
    // the rig itself.
    shooters(*rig);
  } else {
    WireShooterToRig(*rig->AddComponent<PlayerController>(), rig->transform());
    WireShooterToRig(*rig->AddComponent<PlayerControllerCPU>(), rig->transform());
  }
  return root;
}

engine::GameObject* SpawnMatchCharacter(engine::Transform& holder, CourtStageLayout::Side side) {
  const engine::Template* character = engine::Template::Find(kMatchCharacterTemplate);
  engine::GameObject* root = character ? engine::Instantiate(*character, &holder)
                                       : BuildMatchCharacter(&holder);
  // Template or built tree, the root must have a "Rig" child here.
  engine::GameObject* rig = root->transform()->Find("Rig")->gameObject();
  CustomizationPlayerHolder::StartMatchController(*rig, *holder.gameObject(), side == CourtStageLayout::Side::Opponent);
  return root;
}

}  // namespace scenes

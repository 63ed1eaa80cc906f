#include "scenes/match/MatchCharacter.h"

#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/shooter/PlayerControllerUI.h"
#include "match/shooter/PlayerControllerUICPU.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"

namespace scenes {

namespace {

engine::GameObject* HandTarget(const char* spot, const char* name, float side, engine::Transform* rig) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  engine::GameObject* holder = engine::GameObject::Create(spot, rig);
  holder->transform()->setLocalPosition({side * layout.releaseSide, layout.releaseUp, layout.releaseForward});
  return engine::GameObject::Create(name, holder->transform());
}

template <class Shooter>
void WireShooter(Shooter& shooter, engine::Transform* rig) {
  shooter.IKTargetBallForLeftHand = rig->Find("RightHandedBallSpot/IKTargetBallForLeftHand")->gameObject();
  shooter.IKTargetBallForRightHand = rig->Find("LeftHandedBallSpot/IKTargetBallForRightHand")->gameObject();
  shooter.leftElbow = rig->Find("LeftElbow")->gameObject();
  shooter.rightElbow = rig->Find("RightElbow")->gameObject();
}

}  // namespace

engine::GameObject* BuildMatchCharacter(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("MatchCharacter", parent);
  engine::GameObject* rig = engine::GameObject::Create("Rig", root->transform());
  rig->AddComponent<engine::anim::Animator>()->SetController(kCharacterGameplayController);
  HandTarget("RightHandedBallSpot", "IKTargetBallForLeftHand", 1.f, rig->transform());
  HandTarget("LeftHandedBallSpot", "IKTargetBallForRightHand", -1.f, rig->transform());
  engine::GameObject::Create("LeftElbow", rig->transform())->transform()->setLocalPosition({-0.35f, 1.35f, 0.1f});
  engine::GameObject::Create("RightElbow", rig->transform())->transform()->setLocalPosition({0.35f, 1.35f, 0.1f});
  WireShooter(*rig->AddComponent<PlayerController>(), rig->transform());
  WireShooter(*rig->AddComponent<PlayerControllerCPU>(), rig->transform());
  return root;
}

engine::GameObject* SpawnMatchCharacter(engine::Transform& holder, CourtStageLayout::Side side) {
  const engine::Template* character = engine::Template::Find(kMatchCharacterTemplate);
  engine::GameObject* root = character ? engine::Instantiate(*character, &holder)
                                       : BuildMatchCharacter(&holder);
  engine::GameObject* rig = root->transform()->Find("Rig")->gameObject();
  if (side == CourtStageLayout::Side::Player) {
    engine::DestroyImmediate(rig->GetComponent<PlayerControllerCPU>());
    rig->GetComponent<PlayerController>()->setEnabled(true);
    if (auto* bars = holder.gameObject()->GetComponent<PlayerControllerUI>()) bars->Initialize();
  } else {
    engine::DestroyImmediate(rig->GetComponent<PlayerController>());
    rig->GetComponent<PlayerControllerCPU>()->setEnabled(true);
    if (auto* bars = holder.gameObject()->GetComponent<PlayerControllerUICPU>()) bars->Initialize();
  }
  return root;
}

}  // namespace scenes

#pragma once
// Racks, balls and a shooter laid out the way the court stages expect them:
//   rack            child 0 -> child 0 the ball holder (its children are the balls, in taking order),
//                   child 2 the right-hand stand, child 5 the left-hand stand;
//   ball            child 0 -> child 0 with the mesh renderer, child 1 the fire effect (hidden),
//                   a Rigidbody (gravity off while it rests in the rack) and a SphereCollider, and BallData
//                   (player) or BallDataCPU (opponent).
// Racks stand 5.5 apart along x, so that a run from one stand to the next takes 1 s at running speed 1.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/camera/PlayerRotationHelper.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Core.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

class ItemBall;

namespace rackshot::testing {

class StageTest : public EngineTest {
 protected:
  static constexpr float kRackSpacing = 5.5f;
  static inline const engine::Vector3 kRightStand{0.4f, 0.f, -1.f};
  static inline const engine::Vector3 kLeftStand{-0.4f, 0.f, -1.f};
  static inline const engine::Vector3 kHoop{0.f, 3.05f, 12.f};

  void SetUp() override {
    EngineTest::SetUp();
    regularMaterial_ = engine::Material::Create("RegularBall");
    moneyMaterial_ = engine::Material::Create("Moneyball");
  }

  // A rack at the position, facing +z, holding `balls` balls.
  engine::Transform* Rack(engine::Transform* parent, const engine::Vector3& position, int balls,
                          bool opponent = false) {
    engine::GameObject* rack = engine::GameObject::Create("Rack", parent);
    rack->transform()->setPosition(position);
    engine::GameObject* frame = engine::GameObject::Create("Frame", rack->transform());
    engine::GameObject* holder = engine::GameObject::Create("BallHolder", frame->transform());
    holder->transform()->setLocalPosition({0.f, 0.8f, 0.f});
    const char* others[] = {"Legs", "RightStand", "Top", "Sign", "LeftStand"};
    for (const char* name : others) engine::GameObject::Create(name, rack->transform());
    rack->transform()->GetChild(2)->setLocalPosition(kRightStand);
    rack->transform()->GetChild(5)->setLocalPosition(kLeftStand);
    for (int j = 0; j < balls; ++j) Ball(holder->transform(), j, opponent);
    return rack->transform();
  }

  engine::Transform* Ball(engine::Transform* holder, int j, bool opponent) {
    engine::GameObject* ball = engine::GameObject::Create("Ball" + std::to_string(j), holder);
    ball->transform()->setLocalPosition({0.25f * static_cast<float>(j), 0.f, 0.f});
    engine::GameObject* look = engine::GameObject::Create("Look", ball->transform());
    engine::GameObject::Create("Mesh", look->transform())
        ->AddComponent<engine::MeshRenderer>()
        ->setSharedMaterial(regularMaterial_);
    engine::GameObject::Create("FireEffect", ball->transform())->SetActive(false);
    ball->AddComponent<engine::physics::SphereCollider>()->setRadius(0.12f);
    ball->AddComponent<engine::physics::Rigidbody>()->setUseGravity(false);
    if (opponent) {
      ball->AddComponent<BallDataCPU>()->notDestroyable = true;
    } else {
      ball->AddComponent<BallData>()->notDestroyable = true;
    }
    return ball->transform();
  }

  // A row of racks along x in walking order, under a "Racks" holder.
  std::vector<engine::Ref<engine::Transform>> Row(int racks, int balls, bool opponent = false) {
    engine::Transform* row = engine::GameObject::Create("Racks")->transform();
    std::vector<engine::Ref<engine::Transform>> out;
    for (int i = 0; i < racks; ++i)
      out.emplace_back(Rack(row, {kRackSpacing * static_cast<float>(i), 0.f, 0.f}, balls, opponent));
    return out;
  }

  // The shooter, facing +z, with an animator that has the run states and the arrival trigger.
  engine::Transform* Shooter(const engine::Vector3& position) {
    engine::GameObject* shooter = engine::GameObject::Create("Shooter");
    shooter->transform()->setPosition(position);
    animator_ = shooter->AddComponent<engine::anim::Animator>();
    animator_->setRuntimeAnimatorController(engine::anim::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [ { "name": "FinishSwitchPos", "type": "trigger" } ],
      "layers": [ { "states": [ { "name": "IdleWithBall", "length": 1, "loop": true },
                                { "name": "RunVariants", "length": 1, "loop": true },
                                { "name": "Running", "length": 1, "loop": true } ] } ]
    })"),
                                                                                       "Shooter"));
    return shooter->transform();
  }

  // The camera rig: "Rig" -> "Mount" -> the main camera.
  engine::Transform* CameraRig() {
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    engine::GameObject* mount = engine::GameObject::Create("Mount", rig->transform());
    engine::GameObject* camera = engine::GameObject::Create("Main Camera", mount->transform());
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    return rig->transform();
  }

  // Whether the shooter's animator was asked for the state or the trigger since the test began.
  bool Asked(engine::anim::AnimatorCallKind kind, const std::string& name) const {
    for (const auto& call : animator_->history())
      if (call.kind == kind && call.name == name) return true;
    return false;
  }

  // A ball item the stage only passes on (its look is put on by the item collection's hook).
  static std::shared_ptr<const ItemBall> SomeBallItem() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<const ItemBall>(owner, reinterpret_cast<const ItemBall*>(owner.get()));
  }

  static bool Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-4f) {
    return engine::math::Distance(a, b) < tolerance;
  }

  std::shared_ptr<engine::Material> regularMaterial_;
  std::shared_ptr<engine::Material> moneyMaterial_;
  engine::anim::Animator* animator_ = nullptr;
};

}  // namespace rackshot::testing

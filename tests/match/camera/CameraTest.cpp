// Facing the shooter and the camera rig towards a target, mounting the rig and the free follow camera.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "match/MatchTuning.h"
#include "match/camera/CameraController.h"
#include "match/camera/CameraHolderController.h"
#include "match/camera/PlayerRotationHelper.h"
#include "platform/engine/Core.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The yaw a transform's forward points at, in degrees (-180..180).
float YawOf(const Transform& t) {
  // Taking x before z puts yaw 0 on +z and makes it grow towards +x, so a forward of (1, 0, 0)
  // reads 90. Angles past 180 come back negative: 350 reads as -10.
  const Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * engine::math::Rad2Deg;
}

// The camera sits two levels below the rig because AssignReferences takes the main camera's
// grandparent as the holder. The "MainCamera" tag and the Camera component mark the object it
// starts from.
class RotationTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig_ = GameObject::Create("Rig")->transform();
    Transform* mount = GameObject::Create("Mount", rig_)->transform();
    GameObject* camera = GameObject::Create("Main Camera", mount);
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    shooter_ = GameObject::Create("Shooter")->transform();
    helper_ = GameObject::Create("Stage")->AddComponent<PlayerRotationHelper>();
  }

  // Kept out of SetUp because AssignReferences heeds the rotation flags, so a test that changes a
  // flag must do so before this call.
  void Assign() { helper_->AssignReferences(shooter_); }

  Transform* rig_ = nullptr;
  Transform* shooter_ = nullptr;
  PlayerRotationHelper* helper_ = nullptr;
};

TEST_F(RotationTest, TheRigIsTheMainCamerasGrandparent) {
  Assign();
  EXPECT_EQ(helper_->playerTransform, shooter_);
  EXPECT_EQ(helper_->cameraHolderTransform, rig_);

  // The pointers are nulled by hand as well, so finding them still null proves that the second
  // Assign wrote nothing with both flags off.
  helper_->playerRotation = false;
  helper_->cameraRotation = false;
  helper_->playerTransform = nullptr;
  helper_->cameraHolderTransform = nullptr;
  Assign();
  EXPECT_EQ(helper_->playerTransform, nullptr);
  EXPECT_EQ(helper_->cameraHolderTransform, nullptr);
}

struct FacingCase {
  const char* name;
  Vector3 target;
  // Signed against yaw: a target at +x lies at yaw 90 but has a = -90. Starting from 0, the stored
  // oldAngle is therefore -a.
  float a;  // the turn FindAngle measures
};

TEST_F(RotationTest, FindAngleFacesTheTargetAtOnceAndTheSettlingRoutineOnlyFlipsTheRig) {
  const FacingCase cases[] = {
      {"to the right", {5.f, 0.f, 0.f}, -90.f},
      {"straight ahead", {0.f, 0.f, 5.f}, 0.f},
      {"to the left and ahead", {-5.f, 0.f, 5.f}, 45.f},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one shooter and one helper. Each has to start from yaw 0 with cleared
    // angles, or the previous turn would add to oldAngle and the rig's alternation would be at its
    // other step.
    shooter_->setRotation(engine::math::Identity());
    helper_->Tut_ResetAngles();
    Assign();
    helper_->FindAngle(c.target);
    EXPECT_NEAR(helper_->oldAngle, -c.a, 1e-3f);
    // A dot product above 0.9999 allows less than one degree between the forward and the target.
    // No Step has run yet, so the turn comes from FindAngle itself.
    EXPECT_GT(glm::dot(shooter_->forward(), engine::math::Normalized(c.target)), 0.9999f);
    const engine::Quaternion faced = shooter_->rotation();

    // The routine's t grows by 4/60 a frame: after 14 frames it is 0.93 and the routine still
    // runs, and the 15th brings it to 1 and ends it.
    Step(14);
    EXPECT_TRUE(helper_->playerRotate.IsRunning());
    EXPECT_TRUE(helper_->alternatingAngle);
    Step();
    EXPECT_FALSE(helper_->playerRotate.IsRunning());
    EXPECT_FALSE(helper_->alternatingAngle);
    EXPECT_LT(engine::math::Angle(shooter_->rotation(), faced), 0.01f) << "no further turn";
    EXPECT_NEAR(helper_->oldAngle, -c.a, 1e-3f);
    EXPECT_EQ(helper_->oldAngleCamera, 0.f);
  }
}

TEST_F(RotationTest, TheRoutineTurnsOverAQuarterSecondAndTheRigAlternatesBetweenZeroAndTheTurn) {
  Assign();
  // The shooter faces +z; the first turn is to +x: a = -90.
  helper_->playerRotate = helper_->StartCoroutine(helper_->PlayerRotateToNewPos({5.f, 0.f, 0.f}));
  Step(6);  // t = 0.4 for this frame's pose, set before the wait
  EXPECT_NEAR(YawOf(*shooter_), 36.f, 0.05f);
  Step(9);
  EXPECT_NEAR(YawOf(*shooter_), 90.f, 1e-3f);
  // Each turn subtracts a from the stored angle: 0 - (-90) = 90 here, then 90 - 45 = 45 after the
  // second turn.
  EXPECT_EQ(helper_->oldAngle, 90.f);
  EXPECT_NEAR(YawOf(*rig_), 0.f, 1e-3f) << "the first routine brings the rig back to 0";
  EXPECT_FALSE(helper_->alternatingAngle);

  // Facing +x, towards (5, 0, 5): a = 45; the rig now goes to a.
  helper_->playerRotate = helper_->StartCoroutine(helper_->PlayerRotateToNewPos({5.f, 0.f, 5.f}));
  Step(15);
  EXPECT_NEAR(YawOf(*shooter_), 45.f, 1e-3f);
  EXPECT_NEAR(helper_->oldAngle, 45.f, 1e-3f);
  EXPECT_NEAR(YawOf(*rig_), 45.f, 1e-3f);
  EXPECT_NEAR(helper_->oldAngleCamera, 45.f, 1e-3f);
  EXPECT_TRUE(helper_->alternatingAngle);
}

TEST_F(RotationTest, TheRigTurnsTheShortWayRound) {
  Assign();
  // The turn starts from this stored angle, not from the rig's own rotation, which is still
  // identity.
  helper_->oldAngleCamera = 350.f;
  shooter_->setRotation(engine::math::Identity());
  helper_->StartCoroutine(helper_->PlayerRotateToNewPos({0.f, 0.f, 5.f}));  // the rig goes to 0
  Step(7);                                                                  // t = 0.4667 this frame
  // Going from 350 up to 360 passes -10 + 4.67 = -5.33 at this frame. A plain blend from 350 down
  // to 0 would be near 187, which YawOf reads as about -173.
  EXPECT_NEAR(YawOf(*rig_), -10.f + 10.f * (7.f * 4.f / 60.f), 0.05f);
  Step(8);
  EXPECT_EQ(helper_->oldAngleCamera, 0.f);
}

TEST_F(RotationTest, WithoutCameraRotationOnlyTheShooterTurns) {
  helper_->cameraRotation = false;
  Assign();
  // An offset of 20 makes any write to the rig visible, since both 0 and 90 would differ from it.
  rig_->setRotation(engine::math::AngleAxis(20.f, engine::math::up));
  helper_->UpdateCameraRotation({5.f, 0.f, 0.f});
  helper_->playerRotate = helper_->StartCoroutine(helper_->PlayerRotateToNewPos({5.f, 0.f, 0.f}));
  Step(15);
  EXPECT_NEAR(YawOf(*shooter_), 90.f, 1e-3f);
  EXPECT_NEAR(YawOf(*rig_), 20.f, 1e-3f);
  EXPECT_EQ(helper_->oldAngleCamera, 0.f);
  EXPECT_FALSE(helper_->alternatingAngle);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(RotationTest, UpdateCameraRotationKeepsTheRigFacingTheTargetFromTheShooter) {
  Assign();
  // Off the origin, so the two possible viewpoints give different yaws: from the shooter the
  // target lies along (5, 0, 0), yaw 90, while from the rig at the origin it would be about 80.5.
  shooter_->setPosition({1.f, 0.f, 1.f});
  helper_->UpdateCameraRotation({6.f, 0.f, 1.f});
  EXPECT_NEAR(helper_->oldAngleCamera, 90.f, 1e-3f);
  EXPECT_NEAR(YawOf(*rig_), 90.f, 1e-3f);
  helper_->UpdateCameraRotation({6.f, 0.f, 1.f});  // already facing: no change
  EXPECT_NEAR(helper_->oldAngleCamera, 90.f, 1e-3f);
}

TEST_F(RotationTest, ARoutineMadeAheadRunsOnTheHostThatStartsIt) {
  Assign();
  auto* stage = helper_->gameObject()->AddComponent<engine::Behaviour>();
  helper_->SetupRoutine({5.f, 0.f, 0.f});
  // Longer than the 15 frames a turn takes, so a routine already running would have finished by
  // now.
  Step(20);
  EXPECT_EQ(YawOf(*shooter_), 0.f) << "made, not started";
  engine::Coroutine turn = helper_->StartSetupRoutine(*stage);
  EXPECT_TRUE(helper_->playerRotate.IsRunning());
  Step(15);
  EXPECT_FALSE(turn.IsRunning());
  EXPECT_NEAR(YawOf(*shooter_), 90.f, 1e-3f);
  EXPECT_FALSE(helper_->StartSetupRoutine(*stage).IsRunning()) << "a routine runs once";
}

TEST_F(RotationTest, MountingPutsTheRigAboveItsTargetAndRidesOnIt) {
  Transform* target = GameObject::Create("Seat")->transform();
  target->setPosition({1.f, 0.f, 2.f});
  target->setRotation(engine::math::AngleAxis(30.f, engine::math::up));
  Transform* look = GameObject::Create("Hoop")->transform();
  look->setPosition({0.f, 3.f, 12.f});
  auto* holder = rig_->gameObject()->AddComponent<CameraHolderController>();
  holder->target = target;
  holder->lookAtTarget = look;
  holder->height = 1.2f;
  holder->distance = -3.5f;
  Step();
  Transform* camera = rig_->GetChild(0)->GetChild(0);
  EXPECT_EQ(holder->cameraTransform, camera);
  EXPECT_EQ(rig_->parent(), target);
  // The seat is at height 0, so 2.5 is the rig's own lift; height and distance go to the camera's
  // local y and z instead.
  EXPECT_LT(engine::math::Distance(rig_->position(), {1.f, 2.5f, 2.f}), 1e-5f);
  EXPECT_EQ(rig_->localRotation(), engine::math::Identity());
  EXPECT_EQ(camera->localPosition(), Vector3(0.f, 1.2f, -3.5f));
  // No Step follows: the rig moves at once because it is the seat's child.
  target->setPosition({4.f, 0.f, 2.f});
  EXPECT_LT(engine::math::Distance(rig_->position(), {4.f, 2.5f, 2.f}), 1e-5f);
}

TEST_F(RotationTest, TheFreeCameraGlidesToItsPointLooksAtItsTargetAndJumpsToItsSpots) {
  GameObject* object = GameObject::Create("FreeCamera");
  object->transform()->setPosition({0.f, 4.f, -2.f});
  GameObject* lens = GameObject::Create("Lens", object->transform());
  // Switched off before the controller is added, so that finding it active without a Step shows
  // AddComponent alone did it. The object's position must also be set first, as currentY is taken
  // from it then.
  lens->SetActive(false);
  auto* camera = object->AddComponent<CameraController>();
  Transform* look = GameObject::Create("Hoop")->transform();
  look->setPosition({0.f, 3.f, 12.f});
  Transform* target = GameObject::Create("Player")->transform();
  target->setPosition({0.f, 1.f, 0.f});
  camera->target = target;
  camera->lookAtTarget = look;
  camera->height = -0.5f;
  EXPECT_TRUE(lens->activeSelf());
  EXPECT_EQ(camera->currentY, 4.f);

  camera->RefreshCoords();  // forward +z: 8 ahead, at the target's height less `height`
  // z is -2 + 8 = 6; y equals currentY 4 plus the target's 1 minus the height of -0.5.
  EXPECT_EQ(camera->targetCamera, Vector3(0.f, 5.5f, 6.f));
  camera->followActive = true;
  float lastZ = object->transform()->position().z;
  for (int k = 0; k < 60; ++k) {
    Step();
    const float z = object->transform()->position().z;
    // The glide may slow down but must not turn back or overshoot z = 6, and the camera has to
    // face the hoop on every frame of the way, not just at the end.
    EXPECT_GE(z, lastZ);
    EXPECT_LE(z, 6.f + 1e-4f);
    lastZ = z;
    const Vector3 toLook = engine::math::Normalized(look->position() - object->transform()->position());
    EXPECT_GT(glm::dot(object->transform()->forward(), toLook), 0.9999f);
  }
  EXPECT_LT(engine::math::Distance(object->transform()->position(), {0.f, 5.5f, 6.f}), 0.01f);

  struct Spot {
    // Each lambda has its own type; std::function lets them share one array.
    std::function<void()> set;
    Vector3 position;
  };
  const auto& tuned = MatchTuning::Get().cameraSpots;
  const Spot spots[] = {{[&] { camera->SetPosition1(); }, tuned[0]},
                        {[&] { camera->SetPosition2(); }, tuned[1]},
                        {[&] { camera->SetPosition3(); }, tuned[2]},
                        {[&] { camera->SetPosition4(); }, tuned[3]},
                        {[&] { camera->SetPosition5(); }, tuned[4]}};
  int number = 0;
  for (const Spot& spot : spots) {
    ++number;
    // Switched on again for every spot, so each setter must clear it itself. If it stayed on, the
    // Step below would glide the camera off the spot and the exact comparison would fail.
    camera->followActive = true;
    spot.set();
    EXPECT_FALSE(camera->followActive);
    Step();
    EXPECT_EQ(object->transform()->position(), spot.position) << "spot " << number;
  }
}

}  // namespace

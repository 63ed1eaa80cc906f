// The camera components: the home camera's sway, a camera rendered at a reduced rate and the fog switch.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "shell/camera/ManualCameraRenderer.h"
#include "shell/camera/MoveAroundCameraHelper.h"
#include "shell/camera/NoFogOnCamera.h"
#include "tests/support/EngineTest.h"

namespace {

class CameraComponentsTest : public rackshot::testing::EngineTest {};

TEST_F(CameraComponentsTest, AManualCameraRendersWhenMoreThanItsFrameTimeHasGathered) {
  engine::Camera* camera = nullptr;
  LoadScene("ManualCamera", [&camera] {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    camera = object->AddComponent<engine::Camera>();
    object->AddComponent<ManualCameraRenderer>()->fps = 25;
  });
  Step(2);  // the scene is built, then its components start
  EXPECT_FALSE(camera->enabled());
  const int before = camera->renderCount();
  Step(60);  // a second at 60 frames a second: every third frame, the time left over dropped
  EXPECT_EQ(camera->renderCount() - before, 20);
}

TEST_F(CameraComponentsTest, TheSwayReachesTheFarSideInHalfASwingAndStartsOverFromItsPlaceAfterAPause) {
  MoveAroundCameraHelper* sway = nullptr;
  LoadScene("Sway", [&sway] {
    engine::GameObject* object = engine::GameObject::Create("HomeCamera");
    object->transform()->setPosition({2.f, 1.f, 0.f});
    sway = object->AddComponent<MoveAroundCameraHelper>();
    sway->timeOffsetMultiplier = 0.5f;  // a full swing takes 2 s
    sway->animationCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  });
  Step(2);
  engine::Transform* camera = sway->transform();
  EXPECT_FLOAT_EQ(sway->farRightPos.x, 2.5f);
  EXPECT_FLOAT_EQ(sway->farLeftPos.x, 1.5f);
  RunFor(0.5);
  EXPECT_NEAR(camera->position().x, 2.25f, 0.02f);  // halfway out after half of its second
  RunFor(0.55);
  EXPECT_NEAR(camera->position().x, 2.5f, 0.02f);
  EXPECT_TRUE(sway->moveLeft);  // the next swing goes left, over the full width at the plain speed
  RunFor(1.0);
  EXPECT_NEAR(camera->position().x, 2.0f, 0.03f);

  sway->enableMove = false;
  Step(10);
  const float stopped = camera->position().x;
  Step(10);
  EXPECT_FLOAT_EQ(camera->position().x, stopped);  // switched off, it stays
  sway->enableMove = true;
  Step();
  EXPECT_FLOAT_EQ(camera->position().x, 2.f);  // back to its first place
  RunFor(1.0);
  EXPECT_NEAR(camera->position().x, sway->moveLeft ? 1.5f : 2.5f, 0.02f);
}

TEST_F(CameraComponentsTest, TheFogSwitchPutsBackTheFogItFound) {
  engine::RenderSettings::setFog(true);
  NoFogOnCamera* noFog = nullptr;
  LoadScene("Fog", [&noFog] { noFog = engine::GameObject::Create("Camera")->AddComponent<NoFogOnCamera>(); });
  Step();
  EXPECT_FALSE(engine::RenderSettings::fog());
  engine::RenderSettings::setFog(false);  // something else changes it meanwhile
  noFog->gameObject()->SetActive(false);
  EXPECT_TRUE(engine::RenderSettings::fog());
}

}  // namespace

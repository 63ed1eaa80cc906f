/*
 * Flies an effect from a button to a coin icon and compares its position, frame by frame, with a
 * straight line between the two. The fixture builds an inactive effect, two buttons and the
 * target, then reads the target's world position once the layout is settled. MoveTo activates the
 * effect; it flies for timeToMove, waits on the target for half a second and deactivates itself.
 * The frame counts in the tests rest on steps of kFrame, so a change to either timing shifts them
 * all.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/UiObjects.h"
#include "shell/widgets/ParticlesMoveTo.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::Time;
using engine::Vector3;

constexpr float kFrame = 1.f / 60.f;

class ParticlesMoveToTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadScene("Header", [&] {
      engine::Transform* canvas = engine::ui::UiObjects::CreateCanvas("Canvas")->transform();
      engine::GameObject* coinsIcon = engine::ui::UiObjects::Create("CoinsIcon", canvas);
      coinsIcon->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({300, 200});
      firstButton = engine::GameObject::Create("BoxSlot1")->transform();
      firstButton->setPosition({-100, 0, 0});
      secondButton = engine::GameObject::Create("BoxSlot2")->transform();
      secondButton->setPosition({-50, 40, 0});
      engine::GameObject* effect = engine::GameObject::Create("CoinsEffect");
      // Inactive from the start, so the fields below are set before MoveTo first activates the
      // effect.
      effect->SetActive(false);
      particles = effect->AddComponent<ParticlesMoveTo>();
      particles->timeToMove = 0.5f;
      particles->destination = coinsIcon;
    });
    Step();
    engine::ui::RectTransform* target = particles->destination->GetComponent<engine::ui::RectTransform>();
    // The icon's place comes from its canvas and anchors, so the chain of rects is brought up to
    // date before the world position is read from it.
    target->SyncChain();
    destination = target->transform()->position();
  }
  void TearDown() override {
    // The time scale is global and would carry over into the next test.
    Time::setTimeScale(1.f);
    ServicesTest::TearDown();
  }

  Vector3 Position() const { return particles->transform()->position(); }
  bool Active() const { return particles->gameObject()->activeSelf(); }
  static void ExpectAt(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
  }

  engine::Ref<ParticlesMoveTo> particles;
  engine::Ref<engine::Transform> firstButton;
  engine::Ref<engine::Transform> secondButton;
  Vector3 destination;
};

TEST_F(ParticlesMoveToTest, FlightLandsOnTheTargetAndGoesOutHalfASecondLaterAtAnyTimeScale) {
  // With a scale of 0 scaled time stands still, so this case passes only if both the flight and
  // the wait run on unscaled time. The effect goes out at the end of one pass and is started again
  // in the next.
  for (const float scale : {1.f, 0.f, 0.25f}) {
    SCOPED_TRACE(scale);
    Time::setTimeScale(scale);
    particles->MoveTo(firstButton->gameObject());
    ASSERT_TRUE(Active());
    EXPECT_EQ(particles->StartPosition(), firstButton.get());
    // The first step is placed on activation; 16 frames into the flight (in the time the flight runs on) the
    // effect has come 16 thirtieths of the way.
    Step(15);
    const Vector3 start = firstButton->position();
    // 16 frames of 1/60 s over 0.5 s make 16/30, about 0.53 of the way.
    ExpectAt(Position(), start + (destination - start) * (16.f * kFrame / particles->timeToMove));
    // Frames 17 to 30 complete the half second, so the effect is exactly on the target.
    Step(14);
    ExpectAt(Position(), destination);
    // It lingers on the target for half a second of the same time, then goes out.
    Step(29);
    EXPECT_TRUE(Active());
    ExpectAt(Position(), destination);
    // 29 frames of waiting were still short of the 30 that make half a second; three more pass it
    // with some slack.
    Step(3);
    EXPECT_FALSE(Active());
  }
}

TEST_F(ParticlesMoveToTest, ANewStartDuringAFlightWaitsForTheNextOne) {
  particles->MoveTo(firstButton.get());
  Step(10);
  const Vector3 during = Position();
  particles->MoveTo(secondButton.get());
  // The new start is stored at once, though the running flight keeps the one it began with.
  EXPECT_EQ(particles->StartPosition(), secondButton.get());
  // The flight goes on from where it was, toward the same target.
  Step(1);
  const Vector3 start = firstButton->position();
  // One frame on activation, ten before the second call and one after it make 12, so 12/30 or 0.4
  // of the line from the first button.
  ExpectAt(Position(), start + (destination - start) * (12.f * kFrame / particles->timeToMove));
  EXPECT_NE(Position().x, during.x);
  // About 49 frames of flight and waiting remain, well within the limit of 120.
  ASSERT_TRUE(RunUntil([&] { return !Active(); }, 120));
  // The next flight starts from the new button.
  particles->MoveTo(secondButton.get());
  const Vector3 next = secondButton->position();
  // The flight has just begun, so the effect must be nearer to the second button than to the
  // first.
  EXPECT_LT(engine::math::Distance(Position(), next), engine::math::Distance(Position(), start));
}

}  // namespace

/*
 * Sends numbered animation events to a BaseAnimEvents on a child object and checks which actions
 * run, what is logged, and whether child or parent is hidden or destroyed. Each test gets a
 * freshly loaded popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "shell/widgets/BaseAnimEvents.h"
#include "tests/support/ServicesTest.h"

namespace {

class BaseAnimEventsTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadScene("Popup", [&] {
      parent = engine::GameObject::Create("Popup");
      engine::GameObject* body = engine::GameObject::Create("Body", parent->transform());
      events = body->AddComponent<BaseAnimEvents>();
    });
    Step();
  }

  engine::Ref<engine::GameObject> parent;
  engine::Ref<BaseAnimEvents> events;
};

TEST_F(BaseAnimEventsTest, EventsFireTheActionAtTheirPlaceAndSkipAMissingOne) {
  std::vector<int> fired;
  events->eventCalled = {[&] { fired.push_back(0); }, nullptr, [&] { fired.push_back(2); }};
  // Slots 2 and 0 fire in the order called, the empty slot 1 is passed over, and 3 and -1 lie
  // outside the list of three.
  for (const int order : {2, 0, 1, 3, -1}) events->Event(order);
  EXPECT_EQ(fired, (std::vector<int>{2, 0}));
  // An order beyond the list is a fault of the clip: it is named, not a crash.
  EXPECT_TRUE(log().ContainsError("Animation event 3 has no action on Body"));
  EXPECT_TRUE(log().ContainsError("Animation event -1 has no action on Body"));
}

TEST_F(BaseAnimEventsTest, HidesAndDestroysItselfOrItsParent) {
  events->DisableObject();
  EXPECT_FALSE(events->gameObject()->activeSelf());
  // Shown again so that hiding the parent can be told apart from hiding the child.
  events->gameObject()->SetActive(true);
  events->DisableParentObject();
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_TRUE(events->gameObject()->activeSelf());
  events->DestroyParentObject();
  // After one frame the parent is gone and has taken the child with it.
  Step();
  EXPECT_FALSE(parent);
  EXPECT_FALSE(events);
}

}  // namespace

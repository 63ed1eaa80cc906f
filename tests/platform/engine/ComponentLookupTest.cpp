// Look-ups of components by type: base classes, interfaces a component implements, the forms that fill a
// caller's list or iterate, and what they see while components come and go.

#include <gmock/gmock.h>

#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using ::testing::ElementsAre;

class IScored {
 public:
  virtual ~IScored() = default;
  virtual int Score() const = 0;
};

class Part : public engine::Behaviour {
 public:
  int id = 0;
};

// Both a Part and an IScored, with the interface second so that it sits at an offset in the object.
class ScoredPart final : public Part, public IScored {
 public:
  int Score() const override { return 10 * id; }
};

class OtherScored final : public engine::Behaviour, public IScored {
 public:
  int Score() const override { return 7; }
};

class ComponentLookupTest : public rackshot::testing::EngineTest {};

TEST_F(ComponentLookupTest, FindsByClassBaseAndInterfaceAndAnswersTheSameEveryTime) {
  GameObject* object = GameObject::Create("Holder");
  object->AddComponent<Part>()->id = 1;
  object->AddComponent<ScoredPart>()->id = 2;
  object->AddComponent<OtherScored>();

  // Twice: the second answer comes from what the first look-up learnt.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(object->GetComponent<Part>()->id, 1);
    EXPECT_EQ(object->GetComponent<ScoredPart>()->id, 2);
    ASSERT_NE(object->GetComponent<IScored>(), nullptr);
    EXPECT_EQ(object->GetComponent<IScored>()->Score(), 20);
    EXPECT_EQ(object->GetComponent<const IScored>()->Score(), 20);
    std::vector<int> scores;
    for (IScored* scored : object->GetComponents<IScored>()) scores.push_back(scored->Score());
    EXPECT_THAT(scores, ElementsAre(20, 7));
    EXPECT_EQ(engine::FindObjectOfType<IScored>()->Score(), 20);
    EXPECT_EQ(object->GetComponent<engine::Transform>(), object->transform());
  }
  EXPECT_EQ(GameObject::Create("Empty")->GetComponent<IScored>(), nullptr);
}

TEST_F(ComponentLookupTest, ListsFillTheCallersBufferAndRangesFollowChanges) {
  GameObject* object = GameObject::Create("Holder");
  GameObject* child = GameObject::Create("Child", object->transform());
  object->AddComponent<Part>()->id = 1;
  child->AddComponent<Part>()->id = 2;

  std::vector<Part*> parts{nullptr, nullptr, nullptr};
  object->GetComponents<Part>(parts);
  ASSERT_EQ(parts.size(), 1u) << "the list is cleared first";
  EXPECT_EQ(parts[0]->id, 1);
  object->GetComponentsInChildren<Part>(parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1]->id, 2);
  child->SetActive(false);
  object->GetComponentsInChildren<Part>(parts);
  EXPECT_EQ(parts.size(), 1u) << "inactive children only when asked";
  object->GetComponentsInChildren<Part>(parts, true);
  EXPECT_EQ(parts.size(), 2u);

  // A part added during the loop is visited; one destroyed before is not.
  engine::DestroyImmediate(object->AddComponent<Part>());
  std::vector<int> seen;
  for (Part* part : object->EachComponent<Part>()) {
    seen.push_back(part->id);
    if (seen.size() == 1) object->AddComponent<Part>()->id = 4;
  }
  EXPECT_THAT(seen, ElementsAre(1, 4));
}

}  // namespace

#include <gtest/gtest.h>

#include "foundation/core/SingletonPattern.h"
#include "tests/support/EngineTest.h"

namespace sounds {

// A single-instance component with a creation step of its own, in a namespace to check the object's name.
class Jukebox : public SingletonPattern<Jukebox> {
 public:
  int ownSetUps = 0;
  bool wasDuplicate = false;

 protected:
  void OnCreated() override {
    SingletonPattern::OnCreated();
    ++ownSetUps;
    wasDuplicate = destroyedAsDuplicate();
  }
};

class Scoreboard : public SingletonPattern<Scoreboard> {};

}  // namespace sounds

namespace {

using sounds::Jukebox;
using sounds::Scoreboard;

class SingletonPatternTest : public rackshot::testing::EngineTest {};

TEST_F(SingletonPatternTest, SecondCopyRemovesItsOwnObjectAndTheFirstStaysTheInstance) {
  engine::Ref<Jukebox> first;
  engine::Ref<Jukebox> second;
  engine::Ref<engine::GameObject> secondObject;
  LoadScene("Jukeboxes", [&] {
    first = engine::GameObject::Create("Music")->AddComponent<Jukebox>();
    secondObject = engine::GameObject::Create("MoreMusic");
    second = secondObject->AddComponent<Jukebox>();
  });
  Step();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Jukebox::Instance(), first.get());
  EXPECT_EQ(first->gameObject()->name(), "Jukebox");
  EXPECT_EQ(second->gameObject()->name(), "MoreMusic");
  // The deriving component's own step runs on both; only the duplicate knows it is on its way out.
  EXPECT_EQ(first->ownSetUps, 1);
  EXPECT_FALSE(first->wasDuplicate);
  EXPECT_TRUE(second->wasDuplicate);

  Step();
  EXPECT_FALSE(secondObject);
  ASSERT_TRUE(first);
  // The duplicate's end cleared the stored instance; the survivor is found again by a search.
  EXPECT_EQ(Jukebox::Instance(), first.get());
  EXPECT_EQ(engine::FindObjectsOfType<Jukebox>().size(), 1u);
}

TEST_F(SingletonPatternTest, KeptAcrossSceneLoadsOnlyWithDontDestroy) {
  engine::Ref<Jukebox> kept;
  engine::Ref<Scoreboard> local;
  LoadScene("First", [&] {
    kept = engine::GameObject::Create("Music")->AddComponent<Jukebox>();
    local = engine::GameObject::Create("Board")->AddComponent<Scoreboard>();
    local->dontDestroy = false;
    local->setObjectName = false;
  });
  Step();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->gameObject()->name(), "Board");
  EXPECT_EQ(Scoreboard::Instance(), local.get());

  LoadScene("Second", [] { engine::GameObject::Create("Floor"); });
  Step();
  EXPECT_TRUE(kept);
  EXPECT_EQ(Jukebox::Instance(), kept.get());
  EXPECT_FALSE(local);
  EXPECT_EQ(Scoreboard::Instance(), nullptr);
}

TEST_F(SingletonPatternTest, DestroyingTheInstanceLeavesNoneUntilAnotherIsCreated) {
  engine::GameObject* object = engine::GameObject::Create("Music");
  object->AddComponent<Jukebox>();
  ASSERT_NE(Jukebox::Instance(), nullptr);
  engine::DestroyImmediate(object);
  EXPECT_EQ(Jukebox::Instance(), nullptr);

  Jukebox* next = engine::GameObject::Create("Music")->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), next);
  EXPECT_FALSE(next->wasDuplicate);
}

}  // namespace

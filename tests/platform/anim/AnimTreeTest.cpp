// Animators written in object trees.

#include <gtest/gtest.h>

#include "platform/anim/AnimComponentTypes.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/ObjectTree.h"
#include "tests/support/EngineTest.h"

namespace {

// No state is shared here: the base fixture supplies the engine, and the test builds its own
// object from JSON.
class AnimTreeTest : public rackshot::testing::EngineTest {};

TEST_F(AnimTreeTest, ReadsAndWritesAnAnimator) {
  // Registration comes before the tree is read, because the tree names its component only by the
  // string "Animator".
  engine::anim::RegisterComponentTypes();
  const auto tree = nlohmann::json::parse(R"({"name": "Player", "components": [
      {"type": "Animator", "controller": "ExampleShooter", "updateMode": "UnscaledTime", "enabled": false}]})");
  engine::GameObject* player = engine::Instantiate(engine::ObjectTree::ToTemplate(tree));
  auto* animator = player->GetComponent<engine::anim::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->runtimeAnimatorController());
  EXPECT_EQ(animator->runtimeAnimatorController()->name(), "ExampleShooter");
  EXPECT_EQ(animator->updateMode(), engine::anim::AnimatorUpdateMode::UnscaledTime);
  EXPECT_FALSE(animator->enabled());
  // The way back checks type and controller name only; updateMode and enabled are checked on the
  // built object, not in the written tree.
  const auto written = engine::ObjectTree::Write(*player);
  EXPECT_EQ(written["components"][0]["type"], "Animator");
  EXPECT_EQ(written["components"][0]["controller"], "ExampleShooter");
}

}  // namespace

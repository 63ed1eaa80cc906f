// The runtime items' looks on a character rig, and the rig's own set-up: which material each item changes, what
// taking an item off leaves, the one-shot apply events, and the hand balls' copy of the ball's look.

#include <gmock/gmock.h>

#include "tests/items/dressing/DressingFixture.h"

namespace rackshot::testing {
namespace {

using ::testing::ElementsAre;

class DressingItemsTest : public DressingFixture {
 protected:
  RigParts Rig(const std::string& name = "Rig") { return RigParts::Of(*BuildTestRig(nullptr, name)); }
};

TEST_F(DressingItemsTest, AShirtOnATwoMaterialMeshChangesOnlyTheFirstOfTheMeshsOwnMaterials) {
  RigParts rig = Rig();
  const auto sharedShirt = rig.shirt->sharedMaterials()[0];
  items_.Get("Shirts#0")->ApplyItem(rig.rig);
  EXPECT_TRUE(rig.shirt->OwnsMaterial(0));
  EXPECT_EQ(RigParts::Look(*rig.shirt, 0), "Shirts0");
  EXPECT_EQ(RigParts::Look(*rig.shirt, 1), "");
  EXPECT_EQ(sharedShirt->mainTexture(), nullptr) << "the template's material is left alone";
  // Taking it off clears the slot's material.
  items_.Get("Shirts#0")->UnapplyItem(rig.rig);
  EXPECT_EQ(RigParts::Look(*rig.shirt, 0), "");
}

TEST_F(DressingItemsTest, ShortsReplaceShortsAndTakingShortsOrSneakersOffLeavesTheirLook) {
  RigParts rig = Rig();
  items_.Get("Shorts#0")->ApplyItem(rig.rig);
  items_.Get("Sneakers#0")->ApplyItem(rig.rig);
  EXPECT_EQ(RigParts::Look(*rig.shorts), "Shorts0");
  items_.Get("Shorts#0")->UnapplyItem(rig.rig);
  items_.Get("Shorts#1")->ApplyItem(rig.rig);
  EXPECT_EQ(RigParts::Look(*rig.shorts), "Shorts1");
  items_.Get("Shorts#1")->UnapplyItem(rig.rig);
  items_.Get("Sneakers#0")->UnapplyItem(rig.rig);
  EXPECT_EQ(RigParts::Look(*rig.shorts), "Shorts1");
  EXPECT_EQ(RigParts::Look(*rig.sneakers), "Sneakers0");
  EXPECT_TRUE(log().Contains("called ApplyItem(CharacterSetUp target) Rig"));
}

TEST_F(DressingItemsTest, ItemsWithoutALookChangeNothingAndStillRaiseTheirApplyOnce) {
  RigParts rig = Rig();
  std::vector<std::string> heard;
  std::vector<engine::Subscription> subscriptions;
  for (const char* id : {"Boosters#0", "Characters#0"}) {
    subscriptions.push_back(
        items_.Get(id)->OnApply.Subscribe([&heard](CustomizationItem& item) { heard.push_back(item.ItemID()); }));
    items_.Get(id)->ApplyItem(rig.rig);
    // The listeners were detached: a second apply is not heard.
    items_.Get(id)->ApplyItem(rig.rig);
  }
  EXPECT_THAT(heard, ElementsAre("Boosters#0", "Characters#0"));
  EXPECT_TRUE(log().Contains("Uuuu! mnogo sam jak sad, imam buster!"));
  EXPECT_TRUE(log().Contains("Uuuu! mnogo sam jak sad, imam ItemCharacter!"));
  for (const engine::Renderer* renderer : {static_cast<engine::Renderer*>(rig.shirt), static_cast<engine::Renderer*>(rig.shorts),
                                           static_cast<engine::Renderer*>(rig.sneakers)})
    EXPECT_EQ(RigParts::Look(*renderer), "");
  EXPECT_EQ(RigParts::Look(*rig.ball), "PlainBall");
}

// After Initialize each rig's ball uses its own material, so one ball item on two rigs changes both; on a rack
// ball's renderer the item changes the shared material, and so every rack ball that shares it.
TEST_F(DressingItemsTest, TheBallDressesEachInitialisedRigAndEveryRackBallSharingAMaterial) {
  RigParts first = Rig("First"), second = Rig("Second");
  first.rig->Initialize(nullptr, true);
  second.rig->Initialize(nullptr, true);
  auto* ball = static_cast<ItemBall*>(items_.Get("Balls#1").get());
  ball->ApplyItem(first.rig);
  ball->ApplyItem(second.rig);
  EXPECT_EQ(RigParts::Look(*first.ball), "Balls1");
  EXPECT_EQ(RigParts::Look(*second.ball), "Balls1");
  EXPECT_NE(first.ball->sharedMaterial(), second.ball->sharedMaterial());
  ball->UnapplyItem(first.rig);
  EXPECT_EQ(RigParts::Look(*first.ball), "");
  EXPECT_EQ(RigParts::Look(*second.ball), "Balls1");

  const auto rackMaterial = engine::Material::Create("RackBall");
  auto* rackA = engine::GameObject::Create("RackA")->AddComponent<engine::MeshRenderer>();
  auto* rackB = engine::GameObject::Create("RackB")->AddComponent<engine::MeshRenderer>();
  rackA->setSharedMaterial(rackMaterial);
  rackB->setSharedMaterial(rackMaterial);
  ball->ApplyItem(*rackA);
  EXPECT_EQ(RigParts::Look(*rackB), "Balls1");
  EXPECT_FALSE(rackA->OwnsMaterial(0));
}

// The hand balls get a copy of the ball's look from before this call's items; the line-up's items but the
// character are applied; the hand balls are hidden unless the ball is shown.
TEST_F(DressingItemsTest, InitializeCopiesTheBallToTheHandsAppliesTheLineUpAndHidesTheHandsUnlessShown) {
  for (const bool showBall : {false, true}) {
    SCOPED_TRACE(showBall);
    RigParts rig = Rig();
    std::vector<std::string> heard;
    std::vector<engine::Subscription> subscriptions;
    const auto lineUp = items_.LineUp("Default", kOutfitA);
    for (const auto& item : lineUp->EquippedItems())
      subscriptions.push_back(
          item->OnApply.Subscribe([&heard](CustomizationItem& record) { heard.push_back(record.ItemID()); }));
    rig.rig->Initialize(lineUp.get(), showBall);
    EXPECT_THAT(heard, ElementsAre("Balls#0", "Shirts#0", "Shorts#0", "Sneakers#0", "Boosters#0"));
    items_.Get("Characters#0")->OnApply.Clear();
    EXPECT_EQ(RigParts::Look(*rig.ball), "Balls0");
    EXPECT_EQ(RigParts::Look(*rig.leftBall), "PlainBall");
    EXPECT_EQ(rig.leftBall->sharedMaterial(), rig.rightBall->sharedMaterial());
    EXPECT_NE(rig.leftBall->sharedMaterial(), rig.ball->sharedMaterial());
    EXPECT_EQ(RigParts::Look(*rig.shirt), "Shirts0");
    EXPECT_EQ(rig.rig->leftBallHolder->gameObject()->activeSelf(), showBall);
    EXPECT_EQ(rig.rig->rightBallHolder->gameObject()->activeSelf(), showBall);
    // A later call shows the ball as dressed by then.
    rig.rig->Initialize(nullptr, showBall);
    EXPECT_EQ(RigParts::Look(*rig.leftBall), "Balls0");
  }
}

TEST_F(DressingItemsTest, ARigMissingAPointSaysSoAndDressesTheRest) {
  RigParts rig = Rig();
  rig.rig->shirtHolder = nullptr;
  rig.rig->Initialize(items_.LineUp("Default", {"Shirts#0", "Shorts#0"}).get(), false);
  EXPECT_TRUE(log().ContainsError("CharacterSetUp Rig: no renderer on shirtHolder"));
  EXPECT_EQ(RigParts::Look(*rig.shorts), "Shorts0");
}

}  // namespace
}  // namespace rackshot::testing

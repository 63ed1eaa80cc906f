// The court's hoop template, the match rig around it and the layout they are built from.

#include <gmock/gmock.h>

#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/ball/HoopCollision.h"
#include "match/ball/ZoneTags.h"
#include "match/camera/PlayerRotationHelper.h"
#include "match/stage/RegularGameplayMode.h"
#include "platform/engine/Core.h"
#include "platform/physics/colliders/BoxCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/colliders/MeshCollider.h"
#include "scenes/match/CourtStage.h"
#include "scenes/match/MatchStage.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/EngineTest.h"

namespace {

using Layout = scenes::CourtStageLayout;

// Nothing is added to the engine set-up, so a test that looks up templates has to call RegisterAll
// itself. The layout test parses text directly and does without it.
class CourtStageTest : public rackshot::testing::EngineTest {};

// Builds the hoop alone under a plain parent and checks the children that other code finds by
// name. The lookups are relative to the hoop, so renaming a child in the template breaks them.
TEST_F(CourtStageTest, TheHoopTemplateHoldsTheRimTheZonesTheNetAndTheAimPoints) {
  scenes::RegisterAll();
  const engine::Template* court = engine::Template::Find(scenes::kCourtHoopTemplate);
  ASSERT_NE(court, nullptr);
  engine::GameObject* root = engine::GameObject::Create("Court");
  engine::GameObject* hoop = engine::Instantiate(*court, root->transform());
  ASSERT_NE(hoop, nullptr);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());

  // The rim centre lies on the world's forward axis: the launchers' aim circle is right only there.
  const engine::Vector3 centre = hoop->transform()->position();
  EXPECT_EQ(centre.x, 0.f);
  EXPECT_GT(centre.z, 0.f);
  // Each launcher's aim point stands over the rim centre at its side's aim height.
  const auto& layout = scenes::CourtStageLayout::Get();
  // Index 0 of aimHeight belongs to "Target" and index 1 to "TargetCPU". The positions are
  // compared without a tolerance, so the template must arrive at the very same floats as this sum.
  EXPECT_EQ(hoop->transform()->Find("Target")->position(), centre + engine::math::up * layout.aimHeight[0]);
  EXPECT_EQ(hoop->transform()->Find("TargetCPU")->position(), centre + engine::math::up * layout.aimHeight[1]);

  engine::Transform* rim = hoop->transform()->Find("Rim");
  ASSERT_NE(rim, nullptr);
  EXPECT_NE(rim->GetComponent<HoopCollision>(), nullptr);
  EXPECT_NE(rim->GetComponent<engine::physics::MeshCollider>(), nullptr);
  EXPECT_EQ(rim->gameObject()->layer(), engine::physics::LayerMask::NameToLayer("Rim"));
  // Each constant serves both as the child's name and as its tag, and the two must stay equal. The
  // zones are triggers, so balls pass through them instead of bouncing off.
  for (const char* tag : {ZoneTags::AboveHoop, ZoneTags::CheckScore, ZoneTags::PotentialMiss}) {
    engine::Transform* zone = hoop->transform()->Find(tag);
    ASSERT_NE(zone, nullptr) << tag;
    EXPECT_EQ(zone->gameObject()->tag(), tag);
    EXPECT_TRUE(zone->GetComponent<engine::physics::BoxCollider>()->isTrigger()) << tag;
  }
  EXPECT_EQ(hoop->transform()->Find("Net")->GetComponent<engine::physics::Cloth>()->sphereColliders().size(), 2u);
}

// The regular match rig: five racks a side in walking order, each with a stand for either hand at its child 2 and
// child 5, facing the hoop where the layout says, and its five balls of the side in the ball holder.
TEST_F(CourtStageTest, TheMatchRigHoldsBothSidesRacksWithTheirStandsAndBalls) {
  scenes::RegisterAll();
  engine::GameObject* rig = engine::Instantiate(*engine::Template::Find(scenes::kVsPlayerSceneTemplate));
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
  const Layout& layout = Layout::Get();
  const engine::Vector3 centre = rig->transform()->Find("Hoop")->position();
  // The order matters: the index is cast to Layout::Side below and also picks the ball's layer and
  // data type, so the player's stage must be 0 and the opponent's 1.
  const char* stages[] = {"PlayerStage", "OpponentStage"};
  for (int side = 0; side < 2; ++side) {
    auto* stage = rig->transform()->Find(stages[side])->GetComponent<RegularGameplayMode>();
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->GetComponent<PlayerRotationHelper>(), nullptr);
    // Checked before the loop indexes the list, which would run past its end if racks were
    // missing.
    ASSERT_EQ(stage->racksPositions.size(), static_cast<std::size_t>(Layout::kRacks));
    for (int i = 0; i < Layout::kRacks; ++i) {
      engine::Transform* rack = stage->racksPositions[static_cast<std::size_t>(i)].get();
      // Names count from 1 while the list counts from 0, so index 0 must hold "Rack1".
      EXPECT_EQ(rack->gameObject()->name(), "Rack" + std::to_string(i + 1));
      const auto s = static_cast<Layout::Side>(side);
      // Stands are found by child index, not by name, so a child inserted before them in the rack
      // would shift them. The last argument picks the hand: false for child 2, true for child 5.
      EXPECT_LT(engine::math::Distance(rack->GetChild(2)->position(), layout.StandPosition(s, i, false)), 1e-4f);
      EXPECT_LT(engine::math::Distance(rack->GetChild(5)->position(), layout.StandPosition(s, i, true)), 1e-4f);
      // The height difference is dropped first, since the rim is above the rack and only the
      // heading counts. A dot product over 0.999 between unit vectors allows about 2.6 degrees of
      // error.
      const engine::Vector3 toHoop = engine::math::Normalized(engine::math::FlattenToGround(centre - rack->position()));
      EXPECT_GT(glm::dot(rack->forward(), toHoop), 0.999f);
      engine::Transform* holder = RegularGameplayMode::BallHolder(rack);
      ASSERT_NE(holder, nullptr);
      ASSERT_EQ(holder->childCount(), layout.ballsPerRack);
      // The first ball stands for the rest of its rack: the count covers all of them, the layer
      // and components only this one.
      engine::GameObject* ball = holder->GetChild(0)->gameObject();
      EXPECT_EQ(ball->layer(), engine::physics::LayerMask::NameToLayer(side == 0 ? "Ball" : "BallCPU"));
      // BallData and BallDataCPU are different types, so each branch does its own null check to
      // give the conditional a common bool.
      EXPECT_TRUE(side == 0 ? ball->GetComponent<BallData>() != nullptr : ball->GetComponent<BallDataCPU>() != nullptr);
      EXPECT_TRUE(ball->GetComponent<BallFlight>()->notDestroyable);
    }
  }
}

// Both inputs are refused for different reasons: the first is valid JSON with two numbers for a
// position, the second is not JSON at all. Neither throws; each adds one line to the log.
TEST_F(CourtStageTest, ABrokenLayoutIsReportedAndLeavesTheDefaults) {
  const Layout broken = Layout::FromJsonText(R"({"hoop": {"position": [0, 3]}})");
  ASSERT_EQ(log().errors().size(), 1u);
  // Only the start of the line is fixed here, leaving the detail after it free to change.
  EXPECT_THAT(log().errors()[0], ::testing::StartsWith("Court stage: match/CourtStage.json is not a court layout"));
  EXPECT_EQ(broken.rimRadius, 0.f);
  Layout::FromJsonText("not json");
  // The log is not cleared in between, so two means one line from each call.
  EXPECT_EQ(log().errors().size(), 2u);
}

}  // namespace

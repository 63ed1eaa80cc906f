// The court's hoop template and the layout it is built from.

#include <gmock/gmock.h>

#include "match/ball/HoopCollision.h"
#include "match/ball/ZoneTags.h"
#include "platform/engine/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "scenes/CourtStage.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/EngineTest.h"

namespace {

using Layout = scenes::CourtStageLayout;

class CourtStageTest : public rackshot::testing::EngineTest {};

TEST_F(CourtStageTest, TheHoopTemplateHoldsTheRimTheZonesTheNetTheAimPointsAndTheStands) {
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
  for (const char* aim : {"Target", "TargetCPU"}) EXPECT_EQ(hoop->transform()->Find(aim)->position(), centre) << aim;

  engine::Transform* rim = hoop->transform()->Find("Rim");
  ASSERT_NE(rim, nullptr);
  EXPECT_NE(rim->GetComponent<HoopCollision>(), nullptr);
  EXPECT_NE(rim->GetComponent<engine::physics::MeshCollider>(), nullptr);
  EXPECT_EQ(rim->gameObject()->layer(), engine::physics::LayerMask::NameToLayer("Rim"));
  for (const char* tag : {ZoneTags::AboveHoop, ZoneTags::CheckScore, ZoneTags::PotentialMiss}) {
    engine::Transform* zone = hoop->transform()->Find(tag);
    ASSERT_NE(zone, nullptr) << tag;
    EXPECT_EQ(zone->gameObject()->tag(), tag);
    EXPECT_TRUE(zone->GetComponent<engine::physics::BoxCollider>()->isTrigger()) << tag;
  }
  EXPECT_EQ(hoop->transform()->Find("Net")->GetComponent<engine::physics::Cloth>()->sphereColliders().size(), 2u);

  // Five racks a side, each with a stand for either hand, facing the hoop, where the layout says.
  const Layout& layout = Layout::Get();
  const char* holders[] = {"PlayerRacks", "OpponentRacks"};
  for (int side = 0; side < 2; ++side) {
    engine::Transform* racks = root->transform()->Find(holders[side]);
    ASSERT_NE(racks, nullptr);
    ASSERT_EQ(racks->childCount(), Layout::kRacks);
    for (int i = 0; i < Layout::kRacks; ++i) {
      engine::Transform* rack = racks->GetChild(i);
      EXPECT_EQ(rack->gameObject()->name(), "Rack" + std::to_string(i + 1));
      const auto s = static_cast<Layout::Side>(side);
      EXPECT_LT(engine::math::Distance(rack->Find("RightStand")->position(), layout.StandPosition(s, i, false)), 1e-4f);
      EXPECT_LT(engine::math::Distance(rack->Find("LeftStand")->position(), layout.StandPosition(s, i, true)), 1e-4f);
      const engine::Vector3 toHoop = engine::math::Normalized(engine::math::FlattenToGround(centre - rack->position()));
      EXPECT_GT(glm::dot(rack->forward(), toHoop), 0.999f);
    }
  }
}

TEST_F(CourtStageTest, ABrokenLayoutIsReportedAndLeavesTheDefaults) {
  const Layout broken = Layout::FromJsonText(R"({"hoop": {"position": [0, 3]}})");
  ASSERT_EQ(log().errors().size(), 1u);
  EXPECT_THAT(log().errors()[0], ::testing::StartsWith("Court stage: match/CourtStage.json is not a court layout"));
  EXPECT_EQ(broken.rimRadius, 0.f);
  Layout::FromJsonText("not json");
  EXPECT_EQ(log().errors().size(), 2u);
}

}  // namespace

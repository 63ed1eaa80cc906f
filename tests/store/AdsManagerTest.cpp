/*
 * Checks the ads manager against the scripted ads service: its single instance, when a rewarded
 * video counts as available, and the names its placements are asked under. The fixture tests build
 * the manager in a scene, run a frame so that it exists, and then set the service's state before
 * questioning the manager. The last test needs no engine and covers the naming function alone.
 */
#include <gtest/gtest.h>

#include "store/ads/AdsManager.h"
#include "tests/support/ServicesTest.h"

namespace {

using Zorvatti::Ads::AdsManager;
using Zorvatti::Ads::RewardVideoPlacement;
using Zorvatti::Ads::RewardVideoPlacementName;

class AdsManagerTest : public rackshot::testing::ServicesTest {
 protected:
  AdsManager* LoadAds() {
    engine::Ref<AdsManager> ads;
    // The build function writes to a local by reference and runs when the scene loads, so the step
    // below has to come before this method returns.
    LoadScene("Intro", [&] { ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>(); });
    Step();
    services().ads().Init();
    return ads.get();
  }
};

TEST_F(AdsManagerTest, IsTheOneInstanceNamedAfterItsType) {
  AdsManager* ads = LoadAds();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(AdsManager::Instance(), ads);
  EXPECT_EQ(ads->gameObject()->name(), "AdsManager");
}

TEST_F(AdsManagerTest, PlacementVideoNeedsAReadyVideoThatIsNotCapped) {
  AdsManager* ads = LoadAds();
  // A named placement follows its own ready and capped state, while the call without one follows
  // anyReady alone. In the fourth row nothing is ready overall, yet the placement still answers
  // true.
  const struct {
    bool anyReady;
    bool placementReady;
    bool capped;
    bool withPlacement;
    bool withoutPlacement;
  } cases[] = {
      {true, true, false, true, true},
      {true, true, true, false, true},
      {true, false, false, false, true},
      {false, true, false, true, false},
      {false, false, true, false, false},
  };
  for (const auto& c : cases) {
    services().ads().script().rewardedAvailable = c.anyReady;
    services().ads().SetPlacement("PackAdditionalItem", {c.placementReady, c.capped, 0});
    EXPECT_EQ(ads->IsRewardVideoAvailable(RewardVideoPlacement::PackAdditionalItem), c.withPlacement)
        << c.anyReady << c.placementReady << c.capped;
    EXPECT_EQ(ads->IsRewardVideoAvailable(), c.withoutPlacement) << c.anyReady;
  }
  // Other placements are asked under their own names.
  services().ads().script().rewardedAvailable = true;
  EXPECT_TRUE(ads->IsRewardVideoAvailable(RewardVideoPlacement::HomeFreeOffer));
  EXPECT_FALSE(ads->IsRewardVideoAvailable(static_cast<RewardVideoPlacement>(42)));
}

TEST_F(AdsManagerTest, NothingIsAvailableBeforeTheServiceStarts) {
  // Repeats the loading by hand because LoadAds would also call Init on the ads service, the step
  // this test leaves out.
  engine::Ref<AdsManager> ads;
  LoadScene("Intro", [&] { ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>(); });
  Step();
  ASSERT_TRUE(ads);
  EXPECT_FALSE(ads->IsRewardVideoAvailable());
  EXPECT_FALSE(ads->IsRewardVideoAvailable(RewardVideoPlacement::SpeedUpPackUnlock));
}

TEST(RewardVideoPlacementTest, NamesAreThePlacementNamesOfTheService) {
  EXPECT_EQ(RewardVideoPlacementName(RewardVideoPlacement::SpeedUpPackUnlock), "SpeedUpPackUnlock");
  EXPECT_EQ(RewardVideoPlacementName(RewardVideoPlacement::PackAdditionalItem), "PackAdditionalItem");
  EXPECT_EQ(RewardVideoPlacementName(RewardVideoPlacement::AdditionalCoinsOnWin), "AdditionalCoinsOnWin");
  EXPECT_EQ(RewardVideoPlacementName(RewardVideoPlacement::HomeFreeOffer), "HomeFreeOffer");
  EXPECT_EQ(static_cast<int>(RewardVideoPlacement::HomeFreeOffer), 8);
  // A number just past HomeFreeOffer has no name and gives an empty text instead of failing.
  EXPECT_EQ(RewardVideoPlacementName(static_cast<RewardVideoPlacement>(9)), "");
}

}  // namespace

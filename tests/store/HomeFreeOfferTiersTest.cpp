// The home free offer's tiers on the ads manager: which tier a progress selects, the remote text over the
// scene's tiers, the progress kept across a restart, and the offer only while a video is ready.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/config/RemoteConfig.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/services/store/AdsMediation.h"
#include "platform/settings/LocalSettings.h"
#include "store/ads/AdsManager.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::cloud::ConfigValue;
using Zorvatti::Ads::AdsManager;
using Zorvatti::Ads::HomeFreeOfferRewardItem;
using Zorvatti::Ads::HomeFreeOfferRewardOption;
using Zorvatti::Ads::HomeFreeOfferRewardTier;
using Zorvatti::Ads::HomeFreeOfferRewardTiers;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Remote = QuorvaneGamesCloudRemoteConfig;

// A tier of one option granting `gems` gems, so tiers are told apart by that amount.
HomeFreeOfferRewardTier GemsTier(int gems) {
  HomeFreeOfferRewardOption option;
  // Minimum and maximum are equal, so the range holds one amount and a tier can be recognised by
  // it.
  option.rewards.push_back({gems, gems, "", InAppRewardType::Gems});
  return {{option}};
}

// Looks at the first reward of the first option. No tier gives -1, which no tier built by these
// tests grants; a tier without options or rewards makes at() throw instead of reading past the
// end.
int GemsOf(const std::optional<HomeFreeOfferRewardTier>& tier) {
  return tier ? tier->rewards.at(0).rewards.at(0).minAmount : -1;
}

// Two tiers of 10 and 20 gems: index 0 and 1 are in the list and 2 is the first one past it.
HomeFreeOfferRewardTiers SceneTiers(bool repeatLast) {
  HomeFreeOfferRewardTiers tiers;
  tiers.tiersList = {GemsTier(10), GemsTier(20)};
  tiers.repeatLast = repeatLast;
  return tiers;
}

TEST(HomeFreeOfferRewardTiersTest, TheProgressSelectsATierAndPastTheEndOnlyARepeatedLastOne) {
  // With two tiers, index 2 gives nothing unless repeatLast is set; then 2 and 7 both fall back to
  // the 20 gems of the last tier. A negative index selects nothing even with the flag on.
  const struct {
    bool repeatLast;
    int index;
    int gems;  // -1: no tier
  } cases[] = {{false, 0, 10}, {false, 1, 20}, {false, 2, -1}, {true, 2, 20}, {true, 7, 20}, {true, -1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(GemsOf(SceneTiers(c.repeatLast).GetTier(c.index)), c.gems) << c.repeatLast << " " << c.index;
  // Repeating needs a last tier to repeat, so an empty list gives none although the flag is set.
  const HomeFreeOfferRewardTiers none{{}, true};
  EXPECT_FALSE(none.GetTier(0));
}

TEST(HomeFreeOfferRewardTiersTest, ATextOverwritesTheFieldsItHoldsAndABadOneChangesNothing) {
  HomeFreeOfferRewardTiers tiers = SceneTiers(true);
  std::string error;
  // Only the list is given: the flag keeps its value; an option without a weight weighs 20.
  ASSERT_TRUE(tiers.Overwrite(
      std::string(R"({"tiersList": [{"rewards": [{"rewards": [{"minAmount": 5, "maxAmount": 9, "rewardName": "Rare",
                                                                "rewardType": 4}]}]}]})"),
      error))
      << error;
  // The list in the text replaces both scene tiers as a whole; it is neither appended nor merged
  // by position.
  ASSERT_EQ(tiers.tiersList.size(), 1u);
  const HomeFreeOfferRewardOption& option = tiers.tiersList[0].rewards.at(0);
  EXPECT_EQ(option.probability, 20);
  EXPECT_EQ(option.rewards.at(0).maxAmount, 9);
  EXPECT_EQ(option.rewards.at(0).rewardName, "Rare");
  EXPECT_EQ(option.rewards.at(0).rewardType, InAppRewardType::Cards);
  EXPECT_TRUE(tiers.repeatLast);

  // The first rows fail as text or at the root. The later ones are valid JSON that fails on a
  // field's type or, deep inside a tier, on reward type 9, so they show that a late failure leaves
  // no half-written list behind.
  for (const char* bad : {"", "not json", "[]", R"({"repeatLast": 1})", R"({"tiersList": {}})",
                          R"({"tiersList": [{"rewards": [{"probability": "high"}]}]})",
                          R"({"tiersList": [{"rewards": [{"rewards": [{"rewardType": 9}]}]}]})"}) {
    HomeFreeOfferRewardTiers kept = SceneTiers(false);
    error.clear();
    EXPECT_FALSE(kept.Overwrite(std::string(bad), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    // Comparing the JSON texts covers the list and the flag in one check, without an equality
    // operator on the types.
    EXPECT_EQ(kept.ToJson(), SceneTiers(false).ToJson()) << bad;
  }
}

TEST(HomeFreeOfferRewardTiersTest, ItsJsonTextReadsBackAsTheSameTiers) {
  HomeFreeOfferRewardTiers tiers = SceneTiers(true);
  // Gives the second tier another option with a name, another reward type and a weight of 35, so
  // the round trip covers more than the uniform gem tiers would.
  tiers.tiersList[1].rewards.push_back({{{1, 1, "lootbox_rookie", InAppRewardType::Packs}}, 35});
  // Starts from default tiers rather than a copy, so what the comparison finds has to come out of
  // the text.
  HomeFreeOfferRewardTiers read;
  std::string error;
  ASSERT_TRUE(read.Overwrite(tiers.ToJson(), error)) << error;
  EXPECT_EQ(read.ToJson(), tiers.ToJson());
  // Searching backwards from position 0 can match only at the start, so this is a prefix check. It
  // fixes the key order and the absence of spaces.
  EXPECT_EQ(tiers.ToJson().rfind(R"({"tiersList":[{"rewards":[{"rewards":[{"minAmount":10,"maxAmount":10,)", 0), 0u);
}

class HomeFreeOfferTiersTest : public rackshot::testing::ServicesTest {
 protected:
  // The base set-up resets the process state and starts the services, so the scripted remote is
  // installed after it.
  void SetUp() override {
    ServicesTest::SetUp();
    UseScriptedRemote();
  }

  // The game's configuration borrows a pointer to the fixture's member and does not own it. The
  // loaded flag is set by hand because the scripted Fetch and Activate never call back.
  void UseScriptedRemote() {
    Remote::RemoteConfigInstance = &remote_;
    Remote::DataLoadedFromServer = true;
  }

  // Call this before LoadAds: the manager is expected to have applied the text by the time LoadAds
  // returns.
  void SetRemoteTiers(const std::string& text) {
    remote_.values["HomeFreeOfferRewardTiers"] = ConfigValue(text, engine::cloud::ValueSource::Remote);
  }

  // The first scene's ads manager with the scene's tiers, started with the remote values active.
  AdsManager* LoadAds(const HomeFreeOfferRewardTiers& tiers) {
    engine::Ref<AdsManager> ads;
    // The tiers are assigned inside the build function, so they are in place before the manager
    // starts, as values saved in a scene would be.
    LoadScene("Intro", [&] {
      ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
      ads->homeOffersTiers = tiers;
    });
    // The scene loads at the end of the first frame; the second gives the manager a frame of its
    // own in it.
    Step(2);
    return ads.get();
  }

  // Sets the service-wide flag and the offer's own placement together, with no cap, so that
  // neither of them holds the offer back.
  void VideoReady(bool ready) {
    services().ads().script().rewardedAvailable = ready;
    services().ads().SetPlacement("HomeFreeOffer", {ready, false, 0});
  }

  rackshot::testing::ScriptedRemoteConfig remote_;
};

TEST_F(HomeFreeOfferTiersTest, TheRemoteTiersReplaceTheScenesAndInvalidOnesKeepThem) {
  SetRemoteTiers(R"({"tiersList": [{"rewards": [{"rewards": [{"minAmount": 70, "maxAmount": 70}]}]}]})");
  AdsManager* ads = LoadAds(SceneTiers(true));
  ASSERT_NE(ads, nullptr);
  // The scene's tiers were written to the log as the manager started.
  EXPECT_TRUE(log().Contains(SceneTiers(true).ToJson()));
  ASSERT_EQ(ads->homeOffersTiers.tiersList.size(), 1u);
  EXPECT_EQ(GemsOf(ads->homeOffersTiers.GetTier(0)), 70);
  // The remote text names no repeatLast, so the scene's true must survive the overwrite.
  EXPECT_TRUE(ads->homeOffersTiers.repeatLast);
  // Removes the manager at once, so the second load does not meet an earlier instance.
  engine::DestroyImmediate(ads->gameObject());

  // The text breaks off inside a list and cannot be parsed, so the scene's tiers must stay and an
  // error be logged.
  SetRemoteTiers(R"({"tiersList": [{"rewards": )");
  ads = LoadAds(SceneTiers(false));
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->homeOffersTiers.ToJson(), SceneTiers(false).ToJson());
  EXPECT_TRUE(log().ContainsError("the home offer tiers stay as set"));
}

TEST_F(HomeFreeOfferTiersTest, TheProgressGrowsIsStoredAndSelectsTheTierAfterARestart) {
  // Replaces the in-memory settings with a file in the test's folder, which is what carries the
  // progress over the restart below.
  OpenPlayerStore("player-1");
  AdsManager* ads = LoadAds(SceneTiers(false));
  ASSERT_NE(ads, nullptr);
  VideoReady(true);
  EXPECT_EQ(ads->homeOfferTierProgress, 0);
  EXPECT_EQ(GemsOf(ads->GetHomeScreenOffer()), 10);
  // Watching moves the progress from 0 to 1, so the offer goes from the 10 gem tier to the 20 gem
  // one.
  ads->HomeFreeOfferWatched();
  EXPECT_EQ(GemsOf(ads->GetHomeScreenOffer()), 20);
  // The default of -1 tells a missing key apart from a stored progress.
  EXPECT_EQ(engine::LocalSettings::GetInt("homeOfferTierProgress", -1), 1);
  EXPECT_TRUE(Prefs::intKeys.Contains("global", "homeOfferTierProgress"));

  // The next run reads the progress back; past the last tier nothing more is offered.
  engine::DestroyImmediate(ads->gameObject());
  // Resetting the statics stands for a new process. The scripted remote then has to be installed
  // again, and the same player's store opened before the manager loads, so that a progress of 1
  // comes from the store and not from memory.
  engine::ProcessState::ResetAll();
  RestartServices();
  UseScriptedRemote();
  OpenPlayerStore("player-1");
  ads = LoadAds(SceneTiers(false));
  ASSERT_NE(ads, nullptr);
  VideoReady(true);
  EXPECT_EQ(ads->homeOfferTierProgress, 1);
  EXPECT_EQ(GemsOf(ads->GetHomeScreenOffer()), 20);
  // The progress is now 2, past both tiers. Turning the flag on brings the last tier back without
  // touching the progress.
  ads->HomeFreeOfferWatched();
  EXPECT_FALSE(ads->GetHomeScreenOffer());
  ads->homeOffersTiers.repeatLast = true;
  EXPECT_EQ(GemsOf(ads->GetHomeScreenOffer()), 20);
}

TEST_F(HomeFreeOfferTiersTest, NoVideoReadyMeansNoOfferWhateverTheTiers) {
  AdsManager* ads = LoadAds(SceneTiers(true));
  ASSERT_NE(ads, nullptr);
  // The tiers and the progress stay the same in all rows, so a missing offer is down to the
  // placement being not ready or capped.
  const struct {
    bool placementReady, capped;
    bool offered;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    services().ads().SetPlacement("HomeFreeOffer", {c.placementReady, c.capped, 0});
    EXPECT_EQ(ads->GetHomeScreenOffer().has_value(), c.offered) << c.placementReady << c.capped;
  }
}

TEST_F(HomeFreeOfferTiersTest, ConsentAndDoNotSellFollowTheSwitches) {
  AdsManager* ads = LoadAds(SceneTiers(true));
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(services().ads().consent());
  ads->ChangeGDPR(false);
  EXPECT_FALSE(services().ads().consent());
  ads->ChangeGDPR(true);
  EXPECT_TRUE(services().ads().consent());
  // The switch and the flag run opposite ways: turning CCPA off sends do_not_sell as "true", and
  // turning it on sends "false".
  ads->ChangeCCPA(false);
  EXPECT_EQ(services().ads().metaData("do_not_sell"), "true");
  ads->ChangeCCPA(true);
  EXPECT_EQ(services().ads().metaData("do_not_sell"), "false");
}

}  // namespace

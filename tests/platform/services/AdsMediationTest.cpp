#include <gmock/gmock.h>

#include "tests/platform/services/RecordersFixture.h"

namespace rackshot::testing {
namespace {

using engine::services::AdPlacementSettings;
using engine::services::AdShowOutcome;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class AdsMediationTest : public RecordersFixture {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which builds the services from settings_; a key set later
    // would stay unused until a Restart.
    settings_.ads.applicationKey = "k3y-SECRET-9f8e";
    RecordersFixture::SetUp();
    // Makes Init the first "ads" entry in the journal, which the consent test relies on when it
    // reads entries by index.
    ads().Init();
    // The handlers write to seen_ in the order the events are raised, so a reward before the close
    // and one after it give different lists.
    subscriptions_.push_back(ads().rewardedVideoOpened.Subscribe([this](const std::string& p) { seen_.push_back("opened " + p); }));
    subscriptions_.push_back(ads().rewardedVideoRewarded.Subscribe([this](const std::string& p) { seen_.push_back("rewarded " + p); }));
    subscriptions_.push_back(ads().rewardedVideoClosed.Subscribe([this](const std::string& p) { seen_.push_back("closed " + p); }));
    subscriptions_.push_back(ads().rewardedVideoShowFailed.Subscribe(
        [this](const std::string& p, const std::string& reason) { seen_.push_back("failed " + p + ": " + reason); }));
    subscriptions_.push_back(ads().impression.Subscribe([this](const engine::services::AdImpression& i) {
      seen_.push_back("impression " + i.adUnit + " " + i.placement);
    }));
  }
  void TearDown() override {
    // Subscriptions are dropped first, while the services that raise the events still exist; the
    // base TearDown destroys those.
    subscriptions_.clear();
    RecordersFixture::TearDown();
  }

  engine::services::AdsMediation& ads() { return services().ads(); }

  // Shows and answers how the show's callback was called: count and last value.
  std::pair<int, bool> Show(const std::string& placement) {
    // Drops what earlier shows left behind, so that seen_ holds the events of this show only.
    seen_.clear();
    int answers = 0;
    bool rewarded = false;
    ads().ShowRewardedVideo(placement, [&](bool value) {
      ++answers;
      rewarded = value;
    });
    // Callers may rely on the callback running after ShowRewardedVideo has returned, so both the
    // answer and the events must wait for a frame.
    EXPECT_EQ(answers, 0) << "answered inside the call";
    EXPECT_TRUE(seen_.empty()) << "events raised inside the call";
    // Steps past the end of the show, so that a second answer would be counted too and the next
    // show isn't refused because this one is still playing.
    Step(3);
    return {answers, rewarded};
  }

  std::vector<std::string> seen_;
  std::vector<engine::Subscription> subscriptions_;
};

TEST_F(AdsMediationTest, ShowsPlayOutAsScriptedAndAnswerTheCallerExactlyOnce) {
  struct Case {
    const char* label;
    AdShowOutcome outcome;
    AdPlacementSettings placement;
    bool rewarded;
    std::vector<std::string> events;
  };
  // An empty placement plays as the script says. The last two cases script Rewarded and still
  // fail, because the placement is checked before the script: {false, false, 0} has no video and
  // {true, true, 0} is capped. Neither of them raises an opened or closed event.
  const std::vector<Case> cases = {
      {"rewarded", AdShowOutcome::Rewarded, {}, true,
       {"opened HomeFreeOffer", "impression rewarded_video HomeFreeOffer", "rewarded HomeFreeOffer",
        "closed HomeFreeOffer"}},
      {"reward after close", AdShowOutcome::RewardedAfterClose, {}, true,
       {"opened HomeFreeOffer", "impression rewarded_video HomeFreeOffer", "closed HomeFreeOffer",
        "rewarded HomeFreeOffer"}},
      {"closed early", AdShowOutcome::NotRewarded, {}, false,
       {"opened HomeFreeOffer", "impression rewarded_video HomeFreeOffer", "closed HomeFreeOffer"}},
      {"show failed", AdShowOutcome::Failed, {}, false, {"failed HomeFreeOffer: Show failed"}},
      {"no video", AdShowOutcome::Rewarded, {false, false, 0}, false, {"failed HomeFreeOffer: No ads to show"}},
      {"capped", AdShowOutcome::Rewarded, {true, true, 0}, false, {"failed HomeFreeOffer: Placement is capped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    seen_.clear();
    // One service plays the whole table, so both the outcome and the placement are overwritten for
    // each case; otherwise a case would inherit them from the one before.
    ads().script().showOutcome = c.outcome;
    ads().SetPlacement("HomeFreeOffer", c.placement);
    const auto [answers, rewarded] = Show("HomeFreeOffer");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_THAT(seen_, ElementsAreArray(c.events));
    EXPECT_FALSE(ads().isShowing());
  }
}

TEST_F(AdsMediationTest, AvailabilityAndCappingArePerPlacement) {
  // The third value limits the shows: with 2, the first two play and the third is refused.
  ads().SetPlacement("SpeedUpPackUnlock", {true, false, 2});
  ads().SetPlacement("TournamentAccess", {false, false, 0});
  ads().SetPlacement("PackAdditionalItem", {true, true, 0});

  EXPECT_TRUE(ads().IsRewardedVideoAvailable());
  EXPECT_TRUE(ads().IsRewardedVideoAvailable("HomeFreeOffer"));  // not configured: the general answer
  EXPECT_FALSE(ads().IsRewardedVideoAvailable("TournamentAccess"));
  EXPECT_TRUE(ads().IsRewardedVideoPlacementCapped("PackAdditionalItem"));
  EXPECT_FALSE(ads().IsRewardedVideoPlacementCapped("SpeedUpPackUnlock"));

  // Two shows per session, then capped.
  EXPECT_TRUE(Show("SpeedUpPackUnlock").second);
  EXPECT_TRUE(Show("SpeedUpPackUnlock").second);
  EXPECT_TRUE(ads().IsRewardedVideoPlacementCapped("SpeedUpPackUnlock"));
  // A refused show still answers once, with false. It isn't counted as a show, so shows() stays at
  // 2 below.
  EXPECT_EQ(Show("SpeedUpPackUnlock"), std::make_pair(1, false));
  EXPECT_EQ(ads().shows("SpeedUpPackUnlock"), 2);

  // Switching videos off in general also reaches HomeFreeOffer, which has no placement settings of
  // its own here.
  ads().script().rewardedAvailable = false;
  EXPECT_FALSE(ads().IsRewardedVideoAvailable());
  EXPECT_FALSE(ads().IsRewardedVideoAvailable("HomeFreeOffer"));
}

TEST_F(AdsMediationTest, ASecondShowWhileOneIsPlayingIsRefused) {
  int firstAnswers = 0, secondAnswers = 0;
  // Starts as true, so only a callback that really delivers false can satisfy the check at the
  // end.
  bool secondRewarded = true;
  ads().ShowRewardedVideo("HomeFreeOffer", [&](bool) { ++firstAnswers; });
  ads().ShowRewardedVideo("HomeFreeOffer", [&](bool r) {
    ++secondAnswers;
    secondRewarded = r;
  });
  Step(2);
  EXPECT_EQ(firstAnswers, 1);
  EXPECT_EQ(secondAnswers, 1);
  EXPECT_FALSE(secondRewarded);
}

TEST_F(AdsMediationTest, InterstitialsLoadShowOnceAndReportImpressions) {
  bool shown = false;
  ads().ShowInterstitial("EndOfMatch", [&](bool value) { shown = value; });
  Step();
  EXPECT_FALSE(shown);  // nothing loaded yet

  ads().LoadInterstitial();
  EXPECT_FALSE(ads().IsInterstitialReady());
  Step();
  // The rest of the test needs a loaded ad, so it stops here if the load hasn't finished after one
  // frame.
  ASSERT_TRUE(ads().IsInterstitialReady());
  int answers = 0;
  ads().ShowInterstitial("EndOfMatch", [&](bool value) {
    ++answers;
    shown = value;
  });
  EXPECT_EQ(answers, 0);
  Step();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(shown);
  // A show uses up the loaded ad; the next one needs another LoadInterstitial.
  EXPECT_FALSE(ads().IsInterstitialReady());
  // Nothing clears seen_ in this test, so the single entry also proves that the first attempt,
  // with nothing loaded, raised no impression.
  EXPECT_THAT(seen_, ElementsAre("impression interstitial EndOfMatch"));
}

TEST_F(AdsMediationTest, ConsentAndDoNotSellAreRecordedAndTheApplicationKeyIsWrittenNowhere) {
  ads().SetConsent(true);
  ads().SetDoNotSell(true);
  ads().SetMetaData("note", "key is k3y-SECRET-9f8e");  // even a careless caller cannot leak it
  EXPECT_TRUE(ads().consent());
  EXPECT_EQ(ads().metaData("do_not_sell"), "true");

  // SetDoNotSell is recorded as a SetMetaData call, so entry 2 is do_not_sell and entry 3 is the
  // note.
  EXPECT_THAT(Calls("ads"), ElementsAre("Init", "SetConsent", "SetMetaData", "SetMetaData"));
  const auto init = services().journal().entries("ads")[0];
  EXPECT_EQ(init.arguments["applicationKeySet"], true);
  EXPECT_EQ(services().journal().entries("ads")[2].arguments["value"], "true");
  // Only the key inside the text is masked; the words around it are kept.
  EXPECT_EQ(services().journal().entries("ads")[3].arguments["value"], "key is ***");

  const std::string file = JournalText();
  // Finding a known word first shows that the file was really read; an empty text would pass the
  // next check without proving anything.
  EXPECT_NE(file.find("do_not_sell"), std::string::npos);
  EXPECT_EQ(file.find("k3y-SECRET-9f8e"), std::string::npos);
  for (const auto& line : log().lines()) EXPECT_EQ(line.text.find("k3y-SECRET-9f8e"), std::string::npos);
}

TEST_F(AdsMediationTest, WithoutAKeyTheStandInStillWorksAndSaysSo) {
  settings_.ads.applicationKey.clear();
  // SetUp has already started the service with a key, so the cleared setting needs new services,
  // and those need their own Init.
  Restart();
  services().ads().Init();
  EXPECT_TRUE(log().Contains("Ads mediation started without an application key"));
  EXPECT_TRUE(services().ads().IsRewardedVideoAvailable("HomeFreeOffer"));
}

}  // namespace
}  // namespace rackshot::testing

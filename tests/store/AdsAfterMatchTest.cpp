// What the result screen asks of the ads manager: whether a court offers a video after a win or a loss, its
// multiplier and delay, the rewarded video's answer, and the paced interstitial on the way home.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/config/RemoteConfig.h"
#include "platform/services/store/AdsMediation.h"
#include "store/ads/AdsManager.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::cloud::ConfigValue;
using engine::services::AdShowOutcome;
using Zorvatti::Ads::AdRate;
using Zorvatti::Ads::AdsManager;
using Zorvatti::Ads::RewardVideoPlacement;
using Zorvatti::Analytics::AnalyticsManager;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Remote = QuorvaneGamesCloudRemoteConfig;

using rackshot::testing::ScriptedRemoteConfig;

class AdsAfterMatchTest : public rackshot::testing::ServicesTest {
 protected:
  // Gives every test the same remote values, which it may replace with Set before loading the
  // manager or calling LoadAdsData.
  void SetUp() override {
    ServicesTest::SetUp();
    // A static pointer, so each test has to point it at its own fixture's values.
    Remote::RemoteConfigInstance = &remote_;
    // Pacing of the interstitial: the first on request 3, then one on every second request.
    Set("FireRateData", "3#2");
    // Courts are numbered from 1 and the lists from 0, so court 2 reads entry 1. Court 3 has a 0
    // in both lists, which means no video there after a win or a loss.
    Set("ContinueMatchAds",
        R"({"missOutOnWinSec": 3.5, "missOutOnLoseSec": 1.5, "courtsWinMultiplier": [2, 3, 0, 2, 2],
            "courtsLoseShow": [1, 1, 0, 1, 1]})");
  }

  void Set(const std::string& key, const std::string& value) {
    remote_.values[key] = ConfigValue(value, engine::cloud::ValueSource::Remote);
  }

  // The ads and analytics objects of the first scene, started; the remote values active unless asked not to.
  AdsManager* LoadAds(bool remoteActive = true) {
    // Set before the scene loads, because the manager looks at it on starting: true lets it read
    // its settings at once, false makes it wait for the event.
    Remote::DataLoadedFromServer = remoteActive;
    engine::Ref<AdsManager> ads;
    LoadScene("Intro", [&] {
      auto* analytics = engine::GameObject::Create("Analytics");
      analytics->AddComponent<AnalyticsManager>()->cloudAnalytics = analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
      ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    });
    // Gives the new objects their start before a test uses the manager.
    Step(2);
    return ads.get();
  }

  // The offers reported since the records were last cleared, in the order they were sent.
  std::vector<engine::services::AnalyticsEvent> Occasions() {
    std::vector<engine::services::AnalyticsEvent> events;
    for (const auto& event : services().analytics().events())
      if (event.name == "qv_rw_occasion") events.push_back(event);
    return events;
  }

  ScriptedRemoteConfig remote_;
};

TEST_F(AdsAfterMatchTest, TheServiceStartsOnceTheRemoteValuesAreActiveWithTheStoredChoices) {
  // GDPREnabled becomes the consent as it stands, while OptInEnabled is turned round: 0 means
  // do_not_sell is the text "true".
  const struct {
    int gdpr, optIn;
    bool consent;
    const char* doNotSell;
  } cases[] = {{1, 1, true, "false"}, {0, 1, false, "false"}, {1, 0, true, "true"}};
  for (const auto& c : cases) {
    RestartServices();  // a fresh ads service for each start
    // Stored before the manager loads, since the service receives these choices when it starts.
    Prefs::SetInt("global", "GDPREnabled", c.gdpr);
    Prefs::SetInt("global", "OptInEnabled", c.optIn);
    AdsManager* ads = LoadAds(false);
    ASSERT_NE(ads, nullptr);
    // Without active remote values neither the service nor the settings may be ready.
    EXPECT_FALSE(services().ads().isInitialized());
    EXPECT_FALSE(ads->continueMatchAds.has_value());

    Remote::DataLoadedFromServer = true;
    // The flag is already true here, so the state agrees with what the event announces.
    Remote::DataLoadedFromServerEvent.Raise();
    EXPECT_TRUE(services().ads().isInitialized());
    EXPECT_EQ(services().ads().consent(), c.consent);
    EXPECT_EQ(services().ads().metaData("do_not_sell"), c.doNotSell);
    EXPECT_TRUE(log().Contains("LoadData 3#2"));
    ASSERT_TRUE(ads->continueMatchAds.has_value());
    EXPECT_FLOAT_EQ(ads->MissoutDelay(true), 3.5f);
    EXPECT_FLOAT_EQ(ads->MissoutDelay(false), 1.5f);
    // Removed so that the next case's raise of the shared event finds just its own manager.
    engine::DestroyImmediate(ads->gameObject());
  }
}

TEST_F(AdsAfterMatchTest, ACourtOffersTheVideoAsItsEntrySaysAndTellsTheOccasion) {
  AdsManager* ads = LoadAds();
  const struct {
    int court;
    bool win;
    bool videoReady;
    bool answer;
    bool occasion;
  } cases[] = {
      {1, true, true, true, true},     {1, true, false, false, true}, {3, true, true, false, false},
      {3, false, true, false, false},  {2, false, true, true, true},  {2, false, false, false, true},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count below belongs to this one call.
    services().analytics().ClearRecords();
    services().ads().script().rewardedAvailable = c.videoReady;
    EXPECT_EQ(ads->ShowContinueReward(c.court, c.win), c.answer) << c.court << c.win << c.videoReady;
    const auto occasions = Occasions();
    ASSERT_EQ(occasions.size(), c.occasion ? 1u : 0u) << c.court << c.win;
    if (!c.occasion) continue;
    // Vectors compare in order, so the parameters must come in this sequence, with availability as
    // the number 1 or 0.
    const std::vector<engine::services::Parameter> expected{
        {"placement", std::string(c.win ? "AdditionalCoinsOnWin" : "GetBackCoinsOnLose")},
        {"available_video", c.videoReady ? 1 : 0},
        {"court", c.court}};
    EXPECT_EQ(occasions[0].parameters, expected);
  }
  // Court 2 reads entry 1 of the win list, 3, and court 3 reads entry 2, 0. That 0 is a valid
  // setting and is not replaced by the fallback of 2.
  EXPECT_EQ(ads->RewardMultiplier(2), 3);
  EXPECT_EQ(ads->RewardMultiplier(3), 0);
}

TEST_F(AdsAfterMatchTest, CourtsBeyondTheSettingsOrWithoutThemAnswerTheFallbacks) {
  AdsManager* ads = LoadAds();
  services().ads().script().rewardedAvailable = true;
  services().analytics().ClearRecords();
  // These courts give the indexes 5, -1 and -3, all outside the five entries, so both ends of the
  // range are tried.
  for (int court : {6, 0, -2}) {
    // Cleared so that the errors found below were written for this court.
    log().Clear();
    EXPECT_TRUE(ads->ShowContinueReward(court, false)) << court;  // the video's availability
    EXPECT_TRUE(log().ContainsError("OUT OF RANGE ShowContinueReward AD on court ID:" + std::to_string(court) +
                                    " lose screen"));
    // The multiplier falls back to 2, not to 0, when the court has no entry.
    EXPECT_EQ(ads->RewardMultiplier(court), 2) << court;
    EXPECT_TRUE(log().ContainsError("RewardMultiplier error "));
  }
  EXPECT_TRUE(Occasions().empty());

  // Settings that are not a JSON object stay unset, and every answer takes its fallback.
  Set("ContinueMatchAds", "[2, 2]");
  // Reads the remote values again on the running manager; the settings loaded earlier must not
  // survive a value that cannot be used.
  ads->LoadAdsData();
  EXPECT_FALSE(ads->continueMatchAds.has_value());
  log().Clear();
  // The fallback answer follows the video's availability, so turning it off turns the answer to
  // false.
  services().ads().script().rewardedAvailable = false;
  EXPECT_FALSE(ads->ShowContinueReward(1, true));
  EXPECT_TRUE(log().ContainsError(" ShowContinueReward AD on court ID:1 win screen"));
  EXPECT_EQ(ads->RewardMultiplier(1), 2);
  // Two seconds is the delay when there are no settings at all.
  EXPECT_FLOAT_EQ(ads->MissoutDelay(true), 2.f);
  EXPECT_TRUE(log().ContainsError(" MissoutDelay AD on win screen"));
  EXPECT_TRUE(Occasions().empty());

  // Members of the wrong type keep their defaults: five courts, the third without a loss video.
  Set("ContinueMatchAds", R"({"courtsLoseShow": "all", "missOutOnWinSec": 4})");
  ads->LoadAdsData();
  ASSERT_TRUE(ads->continueMatchAds.has_value());
  // One bad member does not discard the rest: the text "all" is passed over for the default list,
  // while the whole number 4 is still read as the delay.
  EXPECT_EQ(ads->continueMatchAds->courtsLoseShow, (std::vector<int>{1, 1, 0, 1, 1}));
  EXPECT_FLOAT_EQ(ads->MissoutDelay(true), 4.f);
}

TEST_F(AdsAfterMatchTest, ARewardedVideoIsAnsweredOnceWithWhetherItsRewardCameInTime) {
  AdsManager* ads = LoadAds();
  const struct {
    AdShowOutcome outcome;
    bool rewarded;
  } cases[] = {{AdShowOutcome::Rewarded, true},
               {AdShowOutcome::NotRewarded, false},
               {AdShowOutcome::RewardedAfterClose, false},
               {AdShowOutcome::Failed, false}};
  for (const auto& c : cases) {
    services().ads().script().showOutcome = c.outcome;
    std::vector<bool> answers;
    // The callback writes to a vector local to this pass, so the answer has to arrive within the
    // steps below.
    ads->ShowRewardVideo(RewardVideoPlacement::AdditionalCoinsOnWin, [&](bool rewarded) { answers.push_back(rewarded); });
    EXPECT_TRUE(answers.empty());  // never inside the call
    Step(5);
    // Comparing with a list of one element checks the answer and also that it came once.
    EXPECT_EQ(answers, std::vector<bool>{c.rewarded}) << engine::services::AdShowOutcomeName(c.outcome);
  }

  // A second request while the first is waiting answers the first one false; each caller hears once.
  services().ads().script().showOutcome = AdShowOutcome::Rewarded;
  std::vector<std::string> answers;
  ads->ShowRewardVideo(RewardVideoPlacement::AdditionalCoinsOnWin,
                       [&](bool rewarded) { answers.push_back(std::string("first ") + (rewarded ? "yes" : "no")); });
  ads->ShowRewardVideo(RewardVideoPlacement::GetBackCoinsOnLose,
                       [&](bool rewarded) { answers.push_back(std::string("second ") + (rewarded ? "yes" : "no")); });
  Step(5);
  // Two answers for two requests: the replaced caller is told false instead of being left waiting.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], "first no");
}

TEST_F(AdsAfterMatchTest, InterstitialsFollowThePacingOfTheRun) {
  const struct {
    const char* fireRate;
    std::vector<bool> shown;  // eight requests
    bool error;
  } cases[] = {
      {"3#2", {false, false, true, false, true, false, true, false}, false},
      {"1#0", {true, false, false, false, false, false, false, false}, false},
      {"0#4", {false, false, false, true, false, false, false, true}, false},
      {"2#0#9", {false, true, false, false, false, false, false, false}, false},
      {"3", std::vector<bool>(8, false), true},
      {"", std::vector<bool>(8, false), true},
      {"a#2", std::vector<bool>(8, false), true},
  };
  for (const auto& c : cases) {
    // Set before loading, because the manager reads the pacing as it starts.
    Set("FireRateData", c.fireRate);
    log().Clear();
    AdsManager* ads = LoadAds();
    EXPECT_EQ(!log().errors().empty(), c.error) << c.fireRate;
    std::vector<bool> shown;
    for (int request = 0; request < 8; ++request) {
      std::vector<bool> answers;
      ads->ShowEndOfMatchInterstitial([&](bool closed) { answers.push_back(closed); });
      Step(3);
      // A request that the pacing skips must still be answered, with false, or the caller would
      // wait for good.
      ASSERT_EQ(answers.size(), 1u) << c.fireRate << " request " << request + 1;
      shown.push_back(answers[0]);
    }
    EXPECT_EQ(shown, c.shown) << c.fireRate;
    // An empty callback must be accepted both when an ad is shown and when it is skipped.
    ads->ShowEndOfMatchInterstitial({});  // the result screen passes no callback
    Step(3);
    // The expected lists count from the first request, so each case needs a manager of its own.
    engine::DestroyImmediate(ads->gameObject());
  }
}

TEST_F(AdsAfterMatchTest, AVideoThatPlaysAWhileIsAnsweredAsItClosesAndItsImpressionGoesToAnalytics) {
  AdsManager* ads = LoadAds();
  auto& script = services().ads().script();
  script.videoSeconds = 2.0;
  script.clickDuringShow = true;
  script.impressionNetwork = "house";
  script.impressionRevenue = 0.25;
  services().analytics().ClearRecords();
  std::vector<bool> answers;
  ads->ShowRewardVideo(RewardVideoPlacement::SpeedUpPackUnlock, [&](bool rewarded) { answers.push_back(rewarded); });
  Step(2);
  EXPECT_TRUE(services().ads().isShowing());
  EXPECT_TRUE(log().Contains("Rewarded video started: SpeedUpPackUnlock"));
  EXPECT_TRUE(log().Contains("Rewarded video clicked: SpeedUpPackUnlock"));
  // Together with the two steps this is a little over 1.5 s of a 2 s video, so no answer may have
  // come; the next second takes it past the end.
  RunFor(1.5);
  EXPECT_TRUE(answers.empty()) << "answered before the video closed";
  RunFor(1.0);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(log().Contains("Rewarded video ended: SpeedUpPackUnlock"));

  std::vector<engine::services::AnalyticsEvent> impressions;
  for (const auto& event : services().analytics().events())
    if (event.name == "ad_impression") impressions.push_back(event);
  ASSERT_EQ(impressions.size(), 1u);
  // The format is the network and the ad unit joined by a hyphen, and the value is the scripted
  // revenue passed on unchanged.
  const std::vector<engine::services::Parameter> expected{
      {"ad_platform", std::string(engine::services::AdsMediation::kPlatformName)},
      {"ad_source", std::string("house")},
      {"ad_unit_name", std::string("rewarded_video")},
      {"ad_format", std::string("house-rewarded_video")},
      {"currency", std::string("USD")},
      {"value", 0.25}};
  EXPECT_EQ(impressions[0].parameters, expected);

  // The interstitial plays a while too and is answered true once it closes.
  script.interstitialSeconds = 1.0;
  // First on request 1, then on every one, so pacing cannot hold back the interstitial below.
  Set("FireRateData", "1#1");
  ads->LoadAdsData();
  answers.clear();
  ads->ShowEndOfMatchInterstitial([&](bool closed) { answers.push_back(closed); });
  Step(2);
  EXPECT_TRUE(log().Contains("Interstitial show succeeded: EndOfMatch"));
  EXPECT_TRUE(answers.empty());
  // The ad lasts 1 s, so 1.1 s is enough for its close and the answer.
  RunFor(1.1);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdsAfterMatchTest, WithoutFillOrWithAFailedShowTheCallerHearsFalseOnce) {
  AdsManager* ads = LoadAds();
  Set("FireRateData", "1#1");  // every request asks for an interstitial
  ads->LoadAdsData();
  services().ads().script().interstitialAvailable = false;
  // A load is requested after the fill is turned off and given two frames, so the service has met
  // the lack of fill before the first request.
  services().ads().LoadInterstitial();
  Step(2);
  const struct {
    const char* label;
    bool interstitial;
    bool rewardedReady;
    AdShowOutcome outcome;
  } cases[] = {
      {"no interstitial fill", true, true, AdShowOutcome::Rewarded},
      {"no rewarded fill", false, false, AdShowOutcome::Rewarded},
      {"rewarded show failed", false, true, AdShowOutcome::Failed},
  };
  for (const auto& c : cases) {
    // Set through the service and not in its script, so the change is announced and the manager
    // logs it, as checked after the loop.
    services().ads().SetRewardedAvailable(c.rewardedReady);
    services().ads().script().showOutcome = c.outcome;
    std::vector<bool> answers;
    auto hear = [&](bool result) { answers.push_back(result); };
    if (c.interstitial)
      ads->ShowEndOfMatchInterstitial(hear);
    else
      ads->ShowRewardVideo(RewardVideoPlacement::TournamentAccess, hear);
    Step(5);
    // The caller waits on this answer in all three cases, so a missing ad must give one false and
    // not silence.
    EXPECT_EQ(answers, std::vector<bool>{false}) << c.label;
  }
  EXPECT_TRUE(log().Contains("Rewarded video availability changed: false"));
}

TEST_F(AdsAfterMatchTest, EventsOfAnotherAdOrAfterTheCloseChangeNothing) {
  AdsManager* ads = LoadAds();
  auto& service = services().ads();
  service.script().videoSeconds = 1.0;
  // Makes the service send the reward after the close, the order that the second half of the test
  // needs.
  service.script().showOutcome = AdShowOutcome::RewardedAfterClose;
  std::vector<bool> answers;
  ads->ShowRewardVideo(RewardVideoPlacement::PackAdditionalItem, [&](bool rewarded) { answers.push_back(rewarded); });
  Step(2);
  // While it plays, a stray interstitial close, and a reward and a close of another placement, answer nothing.
  service.interstitialClosed.Raise("EndOfMatch");
  // An event is matched by its placement, so a reward for HomeFreeOffer must not count toward the
  // PackAdditionalItem video that is playing.
  service.rewardedVideoRewarded.Raise("HomeFreeOffer");
  service.rewardedVideoClosed.Raise("HomeFreeOffer");
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(log().Contains("Rewarded video HomeFreeOffer closed with no request waiting for it; ignored"));

  // Closed without its reward: false; the reward and a second close that come after it are ignored.
  RunFor(1.1);
  // The video lasts 1 s, so by now both its close and the late reward have come, and the close
  // alone gave the answer.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log().Contains("Rewarded video PackAdditionalItem rewarded with no request waiting for it; ignored"));
  service.rewardedVideoClosed.Raise("PackAdditionalItem");
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The late reward must not leave this flag set, or it could be taken for the reward of a later
  // video.
  EXPECT_FALSE(ads->rewardUserAfterVideo);
}

// Parsing alone, without fixture or services. Spaces around the numbers are allowed, a third part
// is dropped and a negative first number is kept.
TEST(AdRateTest, ItemsReadAsInitialShowAndFireRate) {
  ASSERT_TRUE(AdRate::FromText(" 3 # 2 ").has_value());
  EXPECT_EQ(AdRate::FromText("3#2#7")->fireRate, 2);
  EXPECT_EQ(AdRate::FromText("-1#5")->initialShow, -1);
  // Refused are a missing number on either side, another separator, letters, and a number too
  // large for a 32-bit int.
  for (const char* bad : {"", "#", "3#", "#2", "3;2", "3#x", "99999999999#1"})
    EXPECT_FALSE(AdRate::FromText(bad).has_value()) << bad;
}

}  // namespace

// The rating prompt as the home scene runs it: a controller started with each entry into its scene after a
// match, under the remote values, answering the pop-up's choices, and rating through the store's review or
// its page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/rating/RateAnalytics.h"
#include "foundation/rating/RateController.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/config/LocalRemoteConfig.h"
#include "platform/engine/Core.h"
#include "tests/support/ServicesTest.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using QuorvaneGames::Rate::RateAnalytics;
using QuorvaneGames::Rate::RateControllerAbstract;
using QuorvaneGames::Rate::RateEnum;
using Json = nlohmann::json;

// Numbers and switches are given as text. With these values the first prompt comes after 3 wins,
// Later puts the next one off by 3 x 2 = 6 wins, No by 3 x 4 = 12, and the second No ends the
// asking.
const Json kShippedPeriods = {{"RateIterationLength", "3"},
                              {"RemindMeLaterIteration", "2"},
                              {"NoIteration", "4"},
                              {"RateNumberOfRefuses", "2"},
                              {"ShowRate", "true"}};

class RateControllerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Set again here, not just at the declaration, because the table tests call SetUp repeatedly
    // on one fixture object.
    tutorialFinished_ = true;
    opened_ = 0;
    OpenPlayerStore("rater");
    // Fixed answers for the court and the item combination, which the parameters of the rate
    // events are later compared with.
    RateAnalytics::highestUnlockedCourtHook = [] { return 3; };
    RateAnalytics::itemCombinationHook = [] { return std::string("Balls#1!Shirts#0"); };
    // Rate events reach the analytics service through this manager and its cloud component, so
    // both must be running before a prompt opens.
    LoadScene("Analytics", [] {
      auto* object = engine::GameObject::Create("Analytics");
      object->AddComponent<Zorvatti::Analytics::AnalyticsManager>()->cloudAnalytics =
          object->AddComponent<QuorvaneGamesCloudAnalytics>();
    });
    Step(2);
  }

  void TearDown() override {
    // The hooks are static and would otherwise stay set for whatever test runs next.
    RateAnalytics::highestUnlockedCourtHook = {};
    RateAnalytics::itemCombinationHook = {};
    ServicesTest::TearDown();
  }

  // One entry into the controller's scene after a match (won or not), with that menu current; answers
  // whether the prompt opened.
  bool EnterAfterMatch(bool won, const std::string& currentMenu = "") {
    // The result follows from the two scores: 7 against 5 is a win, 4 against 5 a loss.
    GlobalVariables::userPlayerScore = won ? 7 : 4;
    GlobalVariables::CPUPlayerScore = 5;
    // opened_ keeps counting through a test, so only the difference tells whether this entry
    // opened the prompt.
    const int before = opened_;
    LoadScene("Home" + std::to_string(++entries_), [&] {
      // Every entry gets a new controller, so progress from one win to the next has to come from
      // the stored values. Click later goes to the newest controller.
      controller_ = engine::GameObject::Create("RateController")->AddComponent<RateController>();
      controller_->packageName = "com.rackshot.game";
      controller_->storeWebAddress = "https://store.example";
      controller_->openPopUp = [this](const std::string& name) {
        EXPECT_EQ(name, "RatePopup");
        ++opened_;
      };
      // Captured by value, because the controller can still ask for the menu after this function
      // and its argument are gone.
      controller_->currentMenuName = [currentMenu] { return currentMenu; };
      controller_->tutorialFinished = [this] { return tutorialFinished_; };
    });
    // Gives the controller a little over a second of game time to decide before the result is
    // read.
    RunFor(1.1);
    return opened_ > before;
  }

  // The wins (counted from 1) after which the prompt opened, over that many entries after won matches.
  std::vector<int> ShownOverWins(int wins) {
    std::vector<int> shown;
    for (int win = 1; win <= wins; ++win)
      if (EnterAfterMatch(true)) shown.push_back(win);
    return shown;
  }

  int Events(const std::string& name) {
    int count = 0;
    for (const auto& event : services().analytics().events()) count += event.name == name ? 1 : 0;
    return count;
  }

  // Returns null when no event has that name. The pointer leads into the service's own list, so
  // use it before further events are recorded.
  const engine::services::AnalyticsEvent* LastEvent(const std::string& name) {
    const engine::services::AnalyticsEvent* last = nullptr;
    for (const auto& event : services().analytics().events())
      if (event.name == name) last = &event;
    return last;
  }

  static Json ParametersOf(const engine::services::AnalyticsEvent& event) {
    // Turns the parameter list into an object keyed by name, so the order in which parameters were
    // sent does not matter.
    Json parameters = Json::object();
    for (const auto& parameter : event.parameters) parameters[parameter.name] = parameter.ToJson()["value"];
    return parameters;
  }

  engine::Ref<RateController> controller_;
  bool tutorialFinished_ = true;
  int opened_ = 0;
  int entries_ = 0;
};

TEST_F(RateControllerTest, LaterAndNoPushThePromptAwayAndTheSecondNoStopsIt) {
  ActivateRemoteValues(kShippedPeriods);
  // A loss is not counted.
  EXPECT_FALSE(EnterAfterMatch(true));
  EXPECT_FALSE(EnterAfterMatch(false));
  EXPECT_FALSE(EnterAfterMatch(true));
  // Win, loss, win, win: this is the third win, which reaches the period of 3.
  EXPECT_TRUE(EnterAfterMatch(true));
  EXPECT_EQ(Events("qv_rate_shown"), 1);
  // Opening the prompt, not answering it, sets the counter back to 0.
  EXPECT_EQ(Prefs::GetInt("rateCounter", -1), 0);

  controller_->Click(RateEnum::Later);
  ASSERT_NE(LastEvent("qv_rate_later"), nullptr);
  // later_number is already 1, so the answer is counted before its event is sent.
  EXPECT_EQ(ParametersOf(*LastEvent("qv_rate_later")),
            (Json{{"later_number", 1}, {"refuse_number", 0}, {"court", 3}, {"item_combination", "Balls#1!Shirts#0"}}));
  EXPECT_EQ(ShownOverWins(6), std::vector<int>{6});

  controller_->Click(RateEnum::No);
  EXPECT_EQ(ShownOverWins(12), std::vector<int>{12});
  // One refusal is below the limit of 2, so asking goes on.
  EXPECT_EQ(Prefs::GetInt("dontRate", 0), 0);

  controller_->Click(RateEnum::No);
  EXPECT_EQ(Prefs::GetInt("dontRate", 0), 1);
  EXPECT_EQ(Prefs::GetInt("refuseNumber", 0), 2);
  EXPECT_EQ(Prefs::GetInt("laterNumber", 0), 1);
  EXPECT_EQ(ParametersOf(*LastEvent("qv_rate_no"))["refuse_number"], 2);
  // Twenty wins go well past the 12 that a single No would have cost.
  EXPECT_TRUE(ShownOverWins(20).empty());
  // One prompt at the start, one after Later and one after the first No.
  EXPECT_EQ(Events("qv_rate_shown"), 3);
}

TEST_F(RateControllerTest, APromptDueUnderAMoreImportantPopUpWaitsForTheNextWin) {
  ActivateRemoteValues(kShippedPeriods);
  EXPECT_TRUE(ShownOverWins(2).empty());
  EXPECT_FALSE(EnterAfterMatch(true, "OpenLootBoxMenu"));
  // The third win was due but blocked, and the counter stays at 2, so the next win is due again
  // instead of starting a new period.
  EXPECT_EQ(Prefs::GetInt("rateCounter", -1), 2);
  EXPECT_FALSE(EnterAfterMatch(true, "SpecialOfferPopUp"));
  // The shop menu does not hold the prompt back.
  EXPECT_TRUE(EnterAfterMatch(true, "ShopMenu"));
}

TEST_F(RateControllerTest, TheRemoteValuesAndTheStoredCounterDecideWhetherAWinCounts) {
  // Each row plays one won match on top of storedCounter. Afterwards the counter is 0 if the
  // prompt opened, unchanged if the win did not count, and one higher if it counted without a
  // prompt, as with a period of 0, where 2 becomes 3.
  const struct {
    const char* name;
    Json values;
    int storedCounter;
    bool tutorialFinished;
    bool shown;
    int counterAfter;
  } cases[] = {
      {"due", kShippedPeriods, 2, true, true, 0},
      {"switched off", {{"ShowRate", "false"}, {"RateIterationLength", "3"}}, 2, true, false, 2},
      {"tutorial not finished", kShippedPeriods, 2, false, false, 2},
      // A counter past the period (the period was longer before) is due, not lost for good.
      {"counter past the period", kShippedPeriods, 5, true, true, 0},
      {"period of 0", {{"ShowRate", "true"}, {"RateIterationLength", "0"}}, 2, true, false, 3},
      {"period 1", {{"ShowRate", "true"}, {"RateIterationLength", "1"}}, 0, true, true, 0},
  };
  for (const auto& c : cases) {
    // Starts the row with fresh services and a fresh store. TearDown comes first because the
    // framework has already run SetUp once.
    TearDown();
    SetUp();
    ActivateRemoteValues(c.values);
    Prefs::SetInt("rate", "rateCounter", c.storedCounter);
    // Has to follow SetUp, which puts the flag back to true.
    tutorialFinished_ = c.tutorialFinished;
    EXPECT_EQ(EnterAfterMatch(true), c.shown) << c.name;
    EXPECT_EQ(Prefs::GetInt("rateCounter", -1), c.counterAfter) << c.name;
  }
}

TEST_F(RateControllerTest, RatingOpensTheReviewOrFallsBackToTheStorePage) {
  // The controller joins the store address and the package name set in EnterAfterMatch, with a
  // fixed path between them.
  const std::string page = "https://store.example/store/apps/details?id=com.rackshot.game";
  // The API level in the system description picks the route: 21 or no level goes straight to the
  // store page, 34 asks for a review. There the page opens if the request fails, brings no info or
  // cannot be launched, and reviewCalls shows how far the flow got.
  const struct {
    const char* description;
    std::string requestError;
    bool requestHasInfo;
    std::string launchError;
    std::vector<std::string> reviewCalls;
    bool storePage;
  } cases[] = {
      {"Android / API-21 (old)", "", true, "", {}, true},
      {"Linux headless", "", true, "", {}, true},  // no level: counted as 0
      {"Android / API-34 (x)", "", true, "", {"RequestReviewFlow", "ReviewFlowAnswered", "LaunchReviewFlow", "ReviewFlowLaunched"}, false},
      {"Android / API-34 (x)", "NetworkError", true, "", {"RequestReviewFlow", "ReviewFlowAnswered"}, true},
      {"Android / API-34 (x)", "", false, "", {"RequestReviewFlow", "ReviewFlowAnswered"}, true},
      {"Android / API-34 (x)", "", true, "PlayStoreNotFound", {"RequestReviewFlow", "ReviewFlowAnswered", "LaunchReviewFlow", "ReviewFlowLaunched"}, true},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.description) + " " + c.requestError + c.launchError +
                              (c.requestHasInfo ? "" : " no info");
    TearDown();
    SetUp();
    // Scripted after SetUp and before the click, because the rating reads the description and the
    // review answers at that moment.
    services().os().script().description = c.description;
    services().review().script() = {c.requestError, c.requestHasInfo, c.launchError};
    ActivateRemoteValues({{"ShowRate", "true"}, {"RateIterationLength", "1"}});
    ASSERT_TRUE(EnterAfterMatch(true)) << label;
    controller_->Click(RateEnum::Rate);
    // The review answers arrive over later frames, so time must pass before the calls are
    // compared.
    RunFor(0.5);
    std::vector<std::string> calls;
    for (const auto& entry : services().journal().entries("review")) calls.push_back(entry.call);
    EXPECT_EQ(calls, c.reviewCalls) << label;
    EXPECT_EQ(services().os().openedUrls(), c.storePage ? std::vector<std::string>{page} : std::vector<std::string>{})
        << label;
    // The player counts as rated on whichever route, even if the review failed and the page was
    // opened instead.
    EXPECT_EQ(Prefs::GetInt("rated", 0), 1) << label;
    EXPECT_EQ(Events("qv_rate_rated"), 1) << label;

    // One review flow a run: a second Rate only sends its event.
    controller_->Click(RateEnum::Rate);
    RunFor(0.5);
    EXPECT_EQ(services().journal().entries("review").size(), c.reviewCalls.size()) << label;
    EXPECT_EQ(services().os().openedUrls().size(), c.storePage ? 1u : 0u) << label;
    EXPECT_EQ(Events("qv_rate_rated"), 2) << label;
  }
}

TEST_F(RateControllerTest, ARatedPlayerIsNotAskedAgainAfterARestart) {
  ActivateRemoteValues({{"ShowRate", "true"}, {"RateIterationLength", "1"}});
  // The stored flag alone stands for the earlier run; no prompt was opened or answered in this
  // one.
  Prefs::SetInt("rate", "rated", 1);
  // With a period of 1 each of these three wins would otherwise open the prompt.
  EXPECT_TRUE(ShownOverWins(3).empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;
using engine::services::Parameter;
using Zorvatti::Analytics::AnalyticsManager;
using Gate = QuorvaneGamesCloudPrefsInitializer;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

class AnalyticsManagerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LocalSettings::Open(dataDir() / LocalSettings::kFileName);
    coins_ = engine::Assets::Add("Coins", std::make_unique<IntVariable>());
    gems_ = engine::Assets::Add("Gems", std::make_unique<IntVariable>());
    trophies_ = engine::Assets::Add("Trophies", std::make_unique<IntVariable>());
  }

  void TearDown() override {
    AnalyticsManager::tutorialFinishedHook = {};
    ServicesTest::TearDown();
  }

  // The analytics object as the first scene holds it, started.
  AnalyticsManager* LoadAnalytics() {
    engine::Ref<AnalyticsManager> manager;
    LoadScene("Analytics" + std::to_string(++scenes_), [&] {
      auto* object = engine::GameObject::Create("Analytics");
      auto* sender = object->AddComponent<QuorvaneGamesCloudAnalytics>();
      manager = object->AddComponent<AnalyticsManager>();
      manager->cloudAnalytics = sender;
      manager->coinsSO = coins_;
      manager->diamondsSO = gems_;
      manager->trophiesSO = trophies_;
    });
    Step(2);
    return manager.get();
  }

  // The store's gate as it opens on a local-only start.
  static void OpenGate() {
    Prefs::Initialize(false);
    Gate::dataLoaded = true;
    Gate::OnInitializedAndDataLoaded.Raise();
  }

  // The next start of the game over the same stored values.
  void NextRun() {
    if (auto* analytics = AnalyticsManager::Instance()) engine::DestroyImmediate(analytics->gameObject());
    engine::ProcessState::ResetAll();
    RestartServices();
    LocalSettings::Open(dataDir() / LocalSettings::kFileName);
  }

  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : services().analytics().events()) names.push_back(event.name);
    return names;
  }

  const engine::services::AnalyticsEvent& LastEvent() { return services().analytics().events().back(); }

  IntVariable* coins_ = nullptr;
  IntVariable* gems_ = nullptr;
  IntVariable* trophies_ = nullptr;
  int scenes_ = 0;
};

TEST_F(AnalyticsManagerTest, GatedEventsWaitForTheEndOfTheTutorialInEveryForm) {
  AnalyticsManager* analytics = LoadAnalytics();
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(AnalyticsManager::Instance(), analytics);

  // What the tutorial's test answers; unset counts as not finished.
  const struct {
    const char* hook;
    bool finished;
  } states[] = {{"unset", false}, {"false", false}, {"true", true}};
  for (const auto& state : states) {
    if (std::string(state.hook) == "unset") {
      AnalyticsManager::tutorialFinishedHook = {};
    } else {
      const bool answer = state.finished;
      AnalyticsManager::tutorialFinishedHook = [answer] { return answer; };
    }
    EXPECT_EQ(AnalyticsManager::TutorialFinished(), state.finished) << state.hook;
    services().analytics().ClearRecords();
    log().Clear();

    AnalyticsParameters parameters{{"court", 3}};
    analytics->LogEvent("qv_lootbox_get", true);
    analytics->LogEvent("qv_lootbox_clicked", "box", std::string("gold"), true);
    analytics->LogEvent("qv_item_upgrade", "level", 4, true);
    analytics->LogEvent("qv_court_unlocked", parameters, false, true);
    analytics->LogEvent("qv_rate_shown", false);

    if (state.finished) {
      EXPECT_EQ(EventNames(), (std::vector<std::string>{"qv_lootbox_get", "qv_lootbox_clicked", "qv_item_upgrade",
                                                        "qv_court_unlocked", "qv_rate_shown"}));
      EXPECT_EQ(log().Count("Tutorial not finished Skipping "), 0u);
    } else {
      EXPECT_EQ(EventNames(), std::vector<std::string>{"qv_rate_shown"}) << state.hook;
      for (const char* name : {"qv_lootbox_get", "qv_lootbox_clicked", "qv_item_upgrade", "qv_court_unlocked"}) {
        EXPECT_EQ(log().Count(std::string("Tutorial not finished Skipping ") + name), 1u) << name;
      }
    }
  }

  // The sender's trace lines and what reaches the service.
  const auto& events = services().analytics().events();
  EXPECT_TRUE(log().Contains("LogEvent qv_lootbox_get"));
  EXPECT_TRUE(log().Contains("LogEvent qv_lootbox_clicked box to gold"));
  EXPECT_TRUE(log().Contains("LogEvent qv_item_upgrade level to 4"));
  EXPECT_EQ(events[1].parameters, (std::vector<Parameter>{{"box", "gold"}}));
  EXPECT_EQ(events[2].parameters, (std::vector<Parameter>{{"level", std::int64_t{4}}}));
  EXPECT_EQ(events[3].parameters, (std::vector<Parameter>{{"court", std::int64_t{3}}}));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(AnalyticsManagerTest, MapValuesAreSentByKindAndBalancesJoinTheCallersMap) {
  AnalyticsManager* analytics = LoadAnalytics();

  // int, float, text and no value are sent; a bool is left out and the event still goes.
  AnalyticsParameters parameters{
      {"a_int", 1}, {"b_float", 0.5f}, {"c_text", "x"}, {"d_empty", std::monostate{}}, {"e_bool", true}};
  analytics->LogEvent("qv_kinds", parameters, false, false);
  EXPECT_EQ(LastEvent().name, "qv_kinds");
  EXPECT_EQ(LastEvent().parameters, (std::vector<Parameter>{{"a_int", std::int64_t{1}},
                                                            {"b_float", 0.5},
                                                            {"c_text", "x"},
                                                            {"d_empty", std::int64_t{-1}}}));
  EXPECT_EQ(parameters.size(), 5u);  // without balances the caller's map is left as it was
  EXPECT_FALSE(log().Contains("LogEvent qv_kinds"));

  // The balances are the wallet's values at the moment of the call, added to the caller's map.
  coins_->SetValue(1500);
  gems_->SetValue(42);
  trophies_->SetValue(310);
  AnalyticsParameters match{{"court", 2}, {"gem_balance", 7}};
  analytics->LogEvent("qv_match_start", match, true, false);
  coins_->SetValue(0);
  EXPECT_EQ(match, (AnalyticsParameters{{"court", 2}, {"coins_balance", 1500}, {"gem_balance", 42},
                                        {"trophy_balance", 310}}));
  // Sent in the map's order: a balance the caller had set keeps its place, the others follow.
  EXPECT_EQ(LastEvent().parameters, (std::vector<Parameter>{{"court", std::int64_t{2}},
                                                            {"gem_balance", std::int64_t{42}},
                                                            {"coins_balance", std::int64_t{1500}},
                                                            {"trophy_balance", std::int64_t{310}}}));

  // A wallet that the scene did not set is named in an error line; the rest of the event goes.
  analytics->trophiesSO = nullptr;
  AnalyticsParameters withoutTrophies;
  analytics->LogEvent("qv_match_end", withoutTrophies, true, false);
  EXPECT_EQ(withoutTrophies.count("trophy_balance"), 0u);
  EXPECT_EQ(LastEvent().parameters.size(), 2u);
  EXPECT_TRUE(log().ContainsError("trophiesSO"));

  // The text map form traces itself and sends text parameters.
  analytics->cloudAnalytics->LogEvent("qv_texts", AnalyticsTextParameters{{"k", "v"}});
  EXPECT_TRUE(log().Contains("LogEvent qv_texts with Dictionary"));
  EXPECT_EQ(LastEvent().parameters, (std::vector<Parameter>{{"k", "v"}}));

  // Without a sender nothing is sent, and the line says why.
  analytics->cloudAnalytics = nullptr;
  const std::size_t sent = services().analytics().events().size();
  analytics->LogEvent("qv_lost", false);
  EXPECT_EQ(services().analytics().events().size(), sent);
  EXPECT_TRUE(log().ContainsError("qv_lost"));
}

TEST_F(AnalyticsManagerTest, FirstOpenIsSentOnceWhenTheGateOpensAndTheNextStartSendsNothing) {
  LoadAnalytics();
  Step(3);
  EXPECT_TRUE(EventNames().empty());  // the gate is still closed

  OpenGate();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"qv_first_open"});
  EXPECT_EQ(LastEvent().parameters.size(), 0u);
  EXPECT_EQ(Prefs::GetString("first_open"), "true");
  EXPECT_EQ(Prefs::stringKeys.ToText(), "global!first_open,#");
  Gate::OnInitializedAndDataLoaded.Raise();  // a second opening does not run the check again
  EXPECT_EQ(EventNames().size(), 1u);

  // Next start: the gate is already open when the manager starts.
  NextRun();
  Prefs::Initialize(false);
  Gate::dataLoaded = true;
  LoadAnalytics();
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(AnalyticsManagerTest, InstallReferrerIsForwardedOnceAndAnUnreadableOneIsDroppedButStillRemoved) {
  // As an earlier run and the native side left them.
  LocalSettings::SetString("InstallReferrerResponse", R"({"utm_source":"x","utm_medium":"y"})");
  LocalSettings::SetString("first_open", "true");
  LocalSettings::SetString("lastSeasonPlayed", "S2");
  LocalSettings::Save();
  AnalyticsManager* analytics = LoadAnalytics();
  OpenGate();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"qv_install_referrer"});
  EXPECT_EQ(LastEvent().parameters, (std::vector<Parameter>{{"utm_medium", "y"}, {"utm_source", "x"}}));
  EXPECT_TRUE(log().Contains(R"(InstallReferrerResponse {"utm_source":"x","utm_medium":"y"})"));
  EXPECT_TRUE(log().Contains("InstallReferrerResponse arived2"));
  EXPECT_TRUE(log().Contains("LogEvent qv_install_referrer with Dictionary"));
  EXPECT_FALSE(LocalSettings::HasKey("InstallReferrerResponse"));
  EXPECT_EQ(analytics->lastSeasonPlayed, "S2");

  const char* unreadable[] = {"not json", "[\"a\"]", R"({"utm_source":1})", R"("text")", "{"};
  for (const char* text : unreadable) {
    NextRun();
    log().Clear();
    LocalSettings::SetString("InstallReferrerResponse", text);
    LocalSettings::SetInt("matchesInThisSeason", 7);
    analytics = LoadAnalytics();
    OpenGate();
    EXPECT_TRUE(EventNames().empty()) << text;
    EXPECT_TRUE(log().Contains("InstallReferrerResponse arived")) << text;
    EXPECT_FALSE(log().Contains("InstallReferrerResponse arived2")) << text;
    EXPECT_TRUE(log().ContainsError("InstallReferrerResponse")) << text;
    EXPECT_FALSE(LocalSettings::HasKey("InstallReferrerResponse")) << text;
    EXPECT_EQ(analytics->lastSeasonPlayed, "S2") << text;
    EXPECT_EQ(analytics->matchesInThisSeason, 7) << text;
  }
}

TEST_F(AnalyticsManagerTest, SeasonCountersFollowMatchStartsAndTheSeasonPassScreen) {
  engine::Culture::SetCurrent("en-US");
  LocalSettings::SetString("first_open", "true");
  LocalSettings::SetString("lastSeasonPlayed", "S2");
  LocalSettings::SetInt("matchesInThisSeason", 7);
  LocalSettings::SetInt("maxTierInSeason", 12);
  AnalyticsManager* analytics = LoadAnalytics();
  EXPECT_EQ(analytics->lastSeasonPlayed, "-1");  // not loaded before the gate opens
  OpenGate();
  EXPECT_EQ(analytics->lastSeasonPlayed, "S2");
  EXPECT_EQ(analytics->matchesInThisSeason, 7);
  EXPECT_EQ(analytics->maxTierInSeason, 12);

  // A match in the same season only counts.
  GlobalVariables::currentSeason = "S2";
  analytics->CheckSeasonStart();
  EXPECT_EQ(Prefs::GetInt("matchesInThisSeason"), 8);
  EXPECT_TRUE(EventNames().empty());
  analytics->CheckSeasonEnd();  // the season is still on
  EXPECT_EQ(Prefs::GetInt("matchesInThisSeason"), 8);

  // The season pass shows the next season: the count ends, once.
  GlobalVariables::currentSeason = "S3";
  analytics->CheckSeasonEnd();
  EXPECT_EQ(analytics->matchesInThisSeason, -1);
  EXPECT_EQ(Prefs::GetInt("matchesInThisSeason"), -1);

  // The first match of the new season announces it with the trusted time in the device culture's text.
  engine::Clock::SetUtcNow(engine::Clock::FromUnixSeconds(1767225600.0 + 3 * 3600 + 4 * 60 + 5));  // 2026-01-01
  analytics->CheckSeasonStart();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"qv_season_start"});
  EXPECT_EQ(LastEvent().parameters,
            (std::vector<Parameter>{{"season", "S3"}, {"season_start_date", "1/1/2026 3:04:05 AM"}}));
  EXPECT_EQ(analytics->matchesInThisSeason, 1);
  EXPECT_EQ(Prefs::GetString("lastSeasonPlayed"), "S3");
  EXPECT_EQ(Prefs::GetInt("matchesInThisSeason"), 1);
  analytics->CheckSeasonStart();
  EXPECT_EQ(Prefs::GetInt("matchesInThisSeason"), 2);
  EXPECT_EQ(EventNames().size(), 1u);

  analytics->SetTierInSeason(14);
  EXPECT_EQ(analytics->maxTierInSeason, 14);
  EXPECT_EQ(Prefs::GetInt("maxTierInSeason"), 14);
  // All of it is filed under "global" for the document's next upload.
  EXPECT_EQ(Prefs::intKeys.ToText(), "global!matchesInThisSeason,maxTierInSeason,#");
}

TEST_F(AnalyticsManagerTest, PricesAreReadInTheInvariantCultureOnEveryDevice) {
  const struct {
    const char* text;
    float price;
    bool error;
  } cases[] = {
      {"$1.99", 1.99f, false}, {"€0.99", 0.99f, false},
      {"$10", 10.0f, false},   {"$1,999.00", 1999.0f, false}, {"", 0.0f, true},
      {"$", 0.0f, true},       {"$abc", 0.0f, true},         {"$nan", 0.0f, true},
  };
  for (const char* culture : {"", "de-DE", "fr-FR"}) {
    engine::Culture::SetCurrent(culture);
    for (const auto& c : cases) {
      log().Clear();
      EXPECT_FLOAT_EQ(AnalyticsManager::ParsePrice(c.text), c.price) << c.text << " in " << culture;
      EXPECT_EQ(!log().errors().empty(), c.error) << c.text << " in " << culture;
    }
  }
}

TEST_F(AnalyticsManagerTest, MatchEndFlagIsClearedByAProcessReset) {
  AnalyticsManager::sentMatchEndEvent = true;
  engine::ProcessState::ResetAll();
  EXPECT_FALSE(AnalyticsManager::sentMatchEndEvent);
}

}  // namespace

#include <gtest/gtest.h>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/values/IntVariable.h"
#include "foundation/values/StoredVariableManager.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/Objects.h"
#include "platform/settings/Settings.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/UiObjects.h"
#include "scenes/CheatWordBinding.h"
#include "scenes/SceneCatalog.h"
#include "shell/scenes/SceneController.h"
#include "tests/support/ServicesTest.h"
#include "tutorial/TutorialController.h"

namespace {

class IntroSceneTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(scenes::kIntroScene);
  }
};

TEST_F(IntroSceneTest, HoldsTheStartUpTheGlobalValuesAndTheWallet) {
  ASSERT_TRUE(WaitFor([] { return QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded(); }));
  auto* remote = QuorvaneGamesCloudRemoteConfig::Instance.get();
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->defaultIntValues.size(), 7u);
  std::vector<std::string> textKeys;
  for (const RemoteConfigStringKeyValue& entry : remote->defaultStringValues) textKeys.push_back(entry.key);
  EXPECT_EQ(textKeys, (std::vector<std::string>{"FirestorePlayerPrefsActive", "PowerBarSpeedModifier",
                                                "UpgradeDataCommon", "UpgradeDataRare", "UpgradeDataEpic",
                                                "UpgradeDataCharacters", "CustomizationStartingItems", "ShowRate",
                                                "ForceUpdateLatestVersion", "ForceUpdateUseInappUpdates", "ForceUpdate"}));
  EXPECT_EQ(GlobalVariables::startingGold, 500);
  EXPECT_TRUE(GlobalVariables::powerBarLoadedFromRemote);
  EXPECT_TRUE(engine::Assets::Has("Coins"));
  EXPECT_EQ(log().errors(), std::vector<std::string>{});

  // The extra video card is offered only while the ads manager has a video for its placement.
  ASSERT_NE(GlobalVariables::Instance(), nullptr);
  // The ads manager starts the ads service once the remote values are active.
  EXPECT_TRUE(GlobalVariables::Instance()->IsVideoAvailable());
  engine::services::AdPlacementSettings capped;
  capped.capped = true;
  services().ads().SetPlacement("PackAdditionalItem", capped);
  EXPECT_FALSE(GlobalVariables::Instance()->IsVideoAvailable());

  // The wallet and the season points are kept in the store by one manager, read once the gate opened.
  auto* stored = engine::FindObjectOfType<StoredVariableManager>();
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->hasRead());
  ASSERT_EQ(stored->intVariables.size(), 4u);
  EXPECT_EQ(stored->intVariables[0].get(), engine::Assets::Get<IntVariable>("Coins"));
  EXPECT_EQ(stored->intVariables[3].get(), engine::Assets::Get<IntVariable>("CurrentTierPoints"));
  EXPECT_EQ(stored->intPrefsNames, (std::vector<std::string>{"Coins", "Gems", "Trophies", "SeasonPassPoints"}));
  engine::Assets::Get<IntVariable>("Trophies")->SetValue(14);
  EXPECT_EQ(QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::GetInt("Trophies"), 14);

  // The start-up and the stored values outlive the intro scene.
  LoadScene("Next", [] {});
  Step(2);
  EXPECT_NE(engine::GameObject::Find("CloudManager"), nullptr);
  EXPECT_NE(engine::GameObject::Find("GlobalVariables"), nullptr);
  EXPECT_NE(engine::GameObject::Find("StoredVariableManager"), nullptr);
}

TEST_F(IntroSceneTest, HoldsTimeAnalyticsLanguagesAndMenuSoundsForTheWholeRun) {
  // The intro's menu sounds, before the intro goes on to the splash scene by itself.
  Step();
  auto* sounds = SoundManagerUniversal::Instance();
  ASSERT_NE(sounds, nullptr);
  ASSERT_EQ(sounds->audioSourceList.size(), static_cast<std::size_t>(SoundsUniversal::TournamentUnlock) + 1);
  for (const auto& source : sounds->audioSourceList) EXPECT_TRUE(source && source->clip());
  EXPECT_TRUE(sounds->fillCardAudioSource->loop());
  ASSERT_TRUE(sounds->music && sounds->music->clip());
  sounds->PlayMusic();
  EXPECT_TRUE(sounds->music->isPlaying());

  // A returning player past the tutorial: the gated events go out once the stored progress is in.
  QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::SetInt("global", "TutorialCheckpoint", 6);
  ASSERT_TRUE(WaitFor([] { return QuorvaneGames::Packages::QuorvaneGamesTimeManager::IsInitialized(); }));
  EXPECT_EQ(TutorialController::tutorialCheckpoint, TutorialCheckpoint::COMPLETED);
  auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance();
  ASSERT_NE(analytics, nullptr);
  EXPECT_TRUE(analytics->coinsSO && analytics->diamondsSO && analytics->trophiesSO && analytics->cloudAnalytics);
  EXPECT_TRUE(Zorvatti::Analytics::AnalyticsManager::TutorialFinished());

  ASSERT_NE(GlobalLocalisationManager::Instance(), nullptr);
  GlobalLocalisationManager::Instance()->ChangeLanguage("_en");  // the built-in table of the shipped list
  EXPECT_EQ(log().Count("NEMA JEZIK"), 0u);

  // Error lines are crash reports now; the time chain's unsupported step is the only one of the start-up.
  EXPECT_EQ(services().crashReports().reports(),
            std::vector<std::string>{"GetTime by cloud function not supported yet"});

  // They all outlive the intro scene; the scene switcher reopens the match-end event on the next load.
  Zorvatti::Analytics::AnalyticsManager::sentMatchEndEvent = true;
  LoadScene("Next", [] {});
  Step(2);
  EXPECT_FALSE(Zorvatti::Analytics::AnalyticsManager::sentMatchEndEvent);
  for (const char* name : {"QuorvaneGamesTimeManager", "AnalyticsManager", "AttributionSDKHelper", "SocialNetworkManager",
                           "GlobalLocalisationManager", "QuorvaneGamesCrashReporting", "SceneController"})
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  // The menu sounds belong to their scene; the switches stay.
  EXPECT_EQ(engine::GameObject::Find("SoundManagerUniversal"), nullptr);
  EXPECT_EQ(SoundManagerUniversal::soundOn, 1);
}

TEST_F(IntroSceneTest, TheCheatWordAnswersOnlyInDevelopmentRuns) {
  Step();
  for (bool development : {false, true}) {
    SCOPED_TRACE(development ? "development" : "release");
    engine::Settings::Set("development.enabled", development);
    auto* field = engine::ui::UiObjects::Create("NameField")->AddComponent<engine::ui::InputField>();
    EXPECT_EQ(scenes::BindCheatWord(field), development);
    field->onEndEdit.Invoke(std::string("ToVeK"));
    EXPECT_EQ(GlobalVariables::globalCheatEnabled, development);
  }
}

}  // namespace

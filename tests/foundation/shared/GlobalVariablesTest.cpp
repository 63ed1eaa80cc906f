/*
 * Exercises the process-wide values of GlobalVariables: their initial state, what the component
 * reads as it is created, the three values that remote configuration can replace, the cheat word
 * and the video offer. The fixture installs a scripted remote configuration, and LoadGlobals
 * builds the component in a scene and steps it past its start. The values are statics, so the
 * tests read and write them on the class itself. Remote values reach them in two ways, at start
 * when the loaded flag is already set, or later through the loaded event, and tests script the
 * values before either happens.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "platform/cloud/config/RemoteConfig.h"
#include "platform/render/Camera.h"
#include "platform/settings/LocalSettings.h"
#include "platform/settings/Settings.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::cloud::ConfigValue;
using engine::cloud::ValueSource;
using GameMode = GlobalVariables::GameMode;

using rackshot::testing::ScriptedRemoteConfig;

// The remote configuration is a member of the fixture and is installed by address, so the pointer
// is good only while the current test object lives; SetUp points it at the new one each time.
class GlobalVariablesTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = &remote;
  }
  void TearDown() override {
    // The video test stores a lambda here that refers to one of its own locals. The static
    // outlives that local, so it is emptied before anything later could call it.
    GlobalVariables::packAdditionalItemVideoAvailable = nullptr;
    ServicesTest::TearDown();
  }

  // A scene with the main camera (when an aspect is given) and the global values, after its first frame.
  GlobalVariables* LoadGlobals(std::optional<float> cameraAspect = std::nullopt) {
    // Filled by the scene callback, which runs during the steps below and not inside LoadScene. It
    // is therefore read only after them, and the callback may capture it by reference because
    // those steps finish before this function returns.
    engine::Ref<GlobalVariables> globals;
    LoadScene("Intro", [&] {
      // The camera, with its tag and aspect, is made before the component so that it is already
      // there when GlobalVariables looks for it. Without an aspect there is no camera at all.
      if (cameraAspect) {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>()->setAspect(*cameraAspect);
      }
      globals = engine::GameObject::Create("Globals")->AddComponent<GlobalVariables>();
    });
    Step(2);  // built, then started
    return globals.get();
  }

  // Values are given as text, as the service delivers them, and share one source. This only fills
  // the script; GlobalVariables does not change until the component reads it.
  void ScriptRemoteValues(const std::string& powerBar, const std::string& coins, const std::string& gems,
                          ValueSource source = ValueSource::Remote) {
    remote.values["PowerBarSpeedModifier"] = ConfigValue(powerBar, source);
    remote.values["StartingCoins"] = ConfigValue(coins, source);
    remote.values["StartingGems"] = ConfigValue(gems, source);
  }

  // The values in force while nothing was taken from remote configuration. The flag is checked
  // too, since a remote 30 would otherwise look the same as the built-in one.
  static void ExpectBuiltInRemoteValues() {
    EXPECT_EQ(GlobalVariables::startingGold, 500);
    EXPECT_EQ(GlobalVariables::startingGems, 200);
    EXPECT_FLOAT_EQ(GlobalVariables::powerBarSpeedModifPercent, 30.f);
    EXPECT_FALSE(GlobalVariables::powerBarLoadedFromRemote);
  }

  ScriptedRemoteConfig remote;
};

TEST_F(GlobalVariablesTest, StartsFromTheInitialValuesAndResetsToThem) {
  // The links are taken from the settings at the moment of the reset, so the settings have to be
  // in place before ResetStatics runs.
  engine::Settings::Set("links.privacyPolicy", "https://example.org/privacy");
  engine::Settings::Set("links.termsOfService", "https://example.org/terms");
  GlobalVariables::ResetStatics();

  EXPECT_EQ(GlobalVariables::privacyPolicyLink, "https://example.org/privacy");
  EXPECT_EQ(GlobalVariables::termsOfServiceLink, "https://example.org/terms");
  EXPECT_EQ(GlobalVariables::moneyballsPosition, 5);
  EXPECT_EQ(GlobalVariables::playerName, "Player");
  EXPECT_EQ(GlobalVariables::playerNumber, 1);
  EXPECT_TRUE(GlobalVariables::competitionMatchIsPlaying);
  EXPECT_EQ(GlobalVariables::activeGameMode, GameMode::REGULAR);
  EXPECT_EQ(GlobalVariables::maxNumberOfInvertorySlots, 3);
  EXPECT_EQ(GlobalVariables::numberOfFreeInvertorySlots, 3);
  EXPECT_TRUE(GlobalVariables::isWatchVideoUser);
  EXPECT_EQ(GlobalVariables::optimizationID, 0);
  EXPECT_EQ(GlobalVariables::currentCourtData, nullptr);
  ExpectBuiltInRemoteValues();
  EXPECT_EQ(static_cast<int>(GameMode::SLAM_DUNK), 3);

  // Values of several kinds are moved away from their initial state, so that the checks below fail
  // unless the process-wide reset also reaches GlobalVariables, with no direct call to
  // ResetStatics.
  GlobalVariables::userPlayerScore = 12;
  GlobalVariables::activeGameMode = GameMode::FREE_THROWS;
  GlobalVariables::startingGold = 1;
  GlobalVariables::globalCheatEnabled = true;
  GlobalVariables::currentCourt = "Court 1";
  engine::ProcessState::ResetAll();
  EXPECT_EQ(GlobalVariables::userPlayerScore, 0);
  EXPECT_EQ(GlobalVariables::activeGameMode, GameMode::REGULAR);
  EXPECT_EQ(GlobalVariables::startingGold, 500);
  EXPECT_FALSE(GlobalVariables::globalCheatEnabled);
  EXPECT_EQ(GlobalVariables::currentCourt, "");
}

TEST_F(GlobalVariablesTest, CreationReadsTheBuyerFlagAndTheCameraAspect) {
  // A count of 2 rather than 1 shows that the stored number itself becomes purchaseAmount, while
  // isBuyer only reports that there is one.
  engine::LocalSettings::SetInt("isBuyer", 2);
  GlobalVariables* globals = LoadGlobals(1.5f);
  ASSERT_NE(globals, nullptr);
  EXPECT_EQ(GlobalVariables::Instance(), globals);
  EXPECT_EQ(GlobalVariables::purchaseAmount, 2);
  EXPECT_TRUE(GlobalVariables::isBuyer());
  EXPECT_FLOAT_EQ(GlobalVariables::cameraAspectRatio, 1.5f);
  EXPECT_TRUE(log().Contains("KOLKI JE ASPEKT: 1.5"));

  // It outlives the scene it came with.
  LoadScene("Home", [] {});
  Step();
  EXPECT_EQ(GlobalVariables::Instance(), globals);
}

TEST_F(GlobalVariablesTest, WithoutCameraOrStoredPurchaseTheBuyerFlagWaitsForAPurchase) {
  LoadGlobals();
  EXPECT_FLOAT_EQ(GlobalVariables::cameraAspectRatio, 0.f);
  EXPECT_TRUE(log().Contains("KOLKI JE ASPEKT: 0"));
  // isBuyer follows purchaseAmount at the time of the call: false at 0 and true once the count is
  // 1, with nothing reloaded in between.
  EXPECT_FALSE(GlobalVariables::isBuyer());
  ++GlobalVariables::purchaseAmount;  // as the purchase analytics count one
  EXPECT_TRUE(GlobalVariables::isBuyer());
}

TEST_F(GlobalVariablesTest, RemoteValuesAlreadyActiveAreTakenBeforeTheFirstFrame) {
  ScriptRemoteValues("42.5", "750", "120");
  // With the flag set before the component exists, the values are taken as it starts. No event is
  // raised in this test.
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;
  LoadGlobals();
  EXPECT_FLOAT_EQ(GlobalVariables::powerBarSpeedModifPercent, 42.5f);
  EXPECT_TRUE(GlobalVariables::powerBarLoadedFromRemote);
  EXPECT_EQ(GlobalVariables::startingGold, 750);
  EXPECT_EQ(GlobalVariables::startingGems, 120);
}

TEST_F(GlobalVariablesTest, RemoteValuesArrivingLaterAreTakenWhenTheyBecomeActive) {
  ScriptRemoteValues("25", "900", "300");
  LoadGlobals();
  ExpectBuiltInRemoteValues();
  // The scripted values are there from the beginning, but with the flag still unset neither the
  // start nor further frames may pick them up.
  Step(3);
  ExpectBuiltInRemoteValues();

  // The flag goes up before the event, so listeners find the values marked as loaded. The checks
  // follow without a step because the listener does its work inside Raise.
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Raise();
  EXPECT_FLOAT_EQ(GlobalVariables::powerBarSpeedModifPercent, 25.f);
  EXPECT_TRUE(GlobalVariables::powerBarLoadedFromRemote);
  EXPECT_EQ(GlobalVariables::startingGold, 900);
  EXPECT_EQ(GlobalVariables::startingGems, 300);
}

TEST_F(GlobalVariablesTest, DefaultsOfTheRemoteServiceCountButMissingKeysKeepTheBuiltInValues) {
  // Zeros from the Default source differ from the built-in 500, 200 and 30, which proves that
  // neither a zero nor a service default is treated as a missing value.
  ScriptRemoteValues("0", "0", "0", ValueSource::Default);
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;
  LoadGlobals();
  EXPECT_FLOAT_EQ(GlobalVariables::powerBarSpeedModifPercent, 0.f);
  EXPECT_EQ(GlobalVariables::startingGold, 0);
  EXPECT_EQ(GlobalVariables::startingGems, 0);

  // Back to the built-in values first; otherwise the zeros taken above would remain and the final
  // check could not tell that they were kept.
  GlobalVariables::ResetStatics();
  remote.values.clear();
  remote.values["StartingCoins"] = ConfigValue("99999999999", ValueSource::Remote);  // beyond an int
  // Called directly because the component's start has already passed. Gems and power bar have no
  // key now, and 99999999999 exceeds 2147483647, so all three keep their built-in values.
  GlobalVariables::Instance()->LoadValuesFromRemoteConfig();
  ExpectBuiltInRemoteValues();
  EXPECT_TRUE(log().ContainsError("Remote value \"StartingGems\" has no value; the built-in one is kept"));
  EXPECT_TRUE(log().ContainsError("Remote value \"StartingCoins\" is out of range; the built-in one is kept"));
}

TEST_F(GlobalVariablesTest, ADestroyedComponentNoLongerHearsTheRemoteValues) {
  ScriptRemoteValues("25", "900", "300");
  GlobalVariables* globals = LoadGlobals();
  // Destroyed before the flag is set and the event raised, so the scripted 25, 900 and 300 would
  // show up in the statics if the component were still subscribed.
  engine::DestroyImmediate(globals->gameObject());
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Raise();
  ExpectBuiltInRemoteValues();
}

TEST_F(GlobalVariablesTest, CheatIsOnExactlyForTheCheatWordInAnyCase) {
  const struct {
    const char* name;
    bool cheat;
  } cases[] = {{"tovek", true}, {"TOVEK", true}, {"ToVeK", true}, {"Player", false},
               {"tovek ", false}, {"tove", false}, {"", false}};
  for (const auto& c : cases) {
    // Starts from the opposite of the expected result, so a call that left the flag alone would
    // fail. HandleCheat has to switch it off as well as on.
    GlobalVariables::globalCheatEnabled = !c.cheat;
    GlobalVariables::HandleCheat(c.name);
    EXPECT_EQ(GlobalVariables::globalCheatEnabled, c.cheat) << c.name;
  }

  // The word is looked up in the settings on each call: the new one works at once, and the former
  // one now turns the cheat off.
  engine::Settings::Set("development.cheatWord", "abcde");
  GlobalVariables::HandleCheat("AbCdE");
  EXPECT_TRUE(GlobalVariables::globalCheatEnabled);
  GlobalVariables::HandleCheat("tovek");
  EXPECT_FALSE(GlobalVariables::globalCheatEnabled);

  engine::Settings::Set("development.cheatWord", "");
  GlobalVariables::HandleCheat("");
  EXPECT_FALSE(GlobalVariables::globalCheatEnabled);
}

TEST_F(GlobalVariablesTest, VideoIsOfferedWhenTheAdsAnswerYesToAPlayerWhoWatchesVideos) {
  GlobalVariables* globals = LoadGlobals();
  ASSERT_NE(globals, nullptr);
  EXPECT_FALSE(globals->IsVideoAvailable());  // nobody to ask
  EXPECT_FALSE(globals->isRewardVideoAvailable);

  bool ready = true;
  // Captures `ready` by reference, so changing the local later changes the answer of the installed
  // callback.
  GlobalVariables::packAdditionalItemVideoAvailable = [&ready] { return ready; };
  EXPECT_TRUE(globals->IsVideoAvailable());
  EXPECT_TRUE(globals->isRewardVideoAvailable);

  // The field keeps what the ads answered, while the returned value also requires
  // isWatchVideoUser. Here the ads still say yes, so the two differ.
  GlobalVariables::isWatchVideoUser = false;
  EXPECT_FALSE(globals->IsVideoAvailable());
  EXPECT_TRUE(globals->isRewardVideoAvailable);

  GlobalVariables::isWatchVideoUser = true;
  ready = false;
  EXPECT_FALSE(globals->IsVideoAvailable());
  EXPECT_FALSE(globals->isRewardVideoAvailable);
}

}  // namespace

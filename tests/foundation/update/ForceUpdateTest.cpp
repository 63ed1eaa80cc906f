// The forced update as the intro scene holds it: the decision between nothing, the flexible and the immediate
// update by the remote values (on old systems or with the store's in-app updates off) or by what the store's
// update interface offers, and the pop-up's buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/update/QuorvaneGamesForceUpdateAndroid.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/config/LocalRemoteConfig.h"
#include "platform/engine/Core.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/StorePromptsWiring.h"
#include "tests/support/ServicesTest.h"

namespace {

using Json = nlohmann::json;

// Scene paths from the root object down; the tests append child names such as "/Flexible/Later" to
// reach the buttons, so renaming an object in the hierarchy breaks the lookups here.
constexpr const char* kPopup = "QuorvaneGamesForceUpdateAndroid/ForceUpdateCanvas/ForceUpdatePopup";
constexpr const char* kDownloaded = "QuorvaneGamesForceUpdateAndroid/ForceUpdateCanvas/UpdateDownloadedPopup";

enum class Shown { Nothing, Flexible, Immediate };

// Each case prepares the store script and the remote values first and calls StartWith last,
// because the decision is taken once, soon after the scene loads. Popup() and UpdateCalls() then
// read the two possible outcomes: a pop-up of the game's own, or calls to the store's update
// interface.
class ForceUpdateTest : public rackshot::testing::ServicesTest {
 protected:
  // The intro scene's forced update, started, with the game at version code 100 and the OS at that level.
  void StartWith(const std::string& systemLevel) {
    // Every version in the case tables is measured against this 100: 101 is a gap of one, 102 a
    // gap of two.
    services().update().script().installedVersionCode = 100;
    services().os().script().buildLevel = systemLevel;
    LoadScene("Intro", [] { scenes::BuildForceUpdate(); });
    RunFor(0.5);
  }

  static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }

  // A missing or inactive pop-up counts as Nothing. An active one is told apart by its "Flexible"
  // child alone, so Immediate is inferred from that child not being found.
  static Shown Popup() {
    engine::GameObject* popup = At(kPopup);
    if (!popup || !popup->activeInHierarchy()) return Shown::Nothing;
    return At(std::string(kPopup) + "/Flexible") ? Shown::Flexible : Shown::Immediate;
  }

  // Keeps only the calls that start or complete an update, in journal order; other "update"
  // entries are skipped, so an empty result does not mean the store was never asked.
  std::vector<std::string> UpdateCalls() {
    std::vector<std::string> calls;
    for (const auto& entry : services().journal().entries("update"))
      if (entry.call == "StartUpdate")
        calls.push_back(entry.arguments["immediate"].get<bool>() ? "immediate" : "flexible");
      else if (entry.call == "CompleteUpdate")
        calls.push_back("complete");
    return calls;
  }

  void Tap(const std::string& path) {
    // A failed assertion here leaves only Tap, not the test that called it, so the checks after a
    // missed button still run.
    ASSERT_TRUE(engine::ui::TapPath(path)) << path;
    // Press and release fall in separate frames, and the last step lets the release take effect
    // before the caller looks.
    Step();
    engine::ui::ReleasePointer();
    Step();
  }

  // Repeats the fixture's own teardown and set-up so that one test can run several starts of the
  // game. Scripts and remote values belong after this call, not before it.
  void Restart() {
    TearDown();
    SetUp();
  }
};

TEST_F(ForceUpdateTest, WithoutInAppUpdatesTheRemoteValuesChooseThePopUp) {
  // With a staleness of 2, version 101 is a gap of 1, so the type decides: "Flexible" and "1" give
  // the same pop-up, while "NoPopUp" and an unknown word give none. Version 102 is a gap of 2 and
  // forces Immediate even over "NoPopUp"; version 100 is no gap, so even "Immediate" shows
  // nothing.
  const struct {
    const char* level;
    const char* inApp;
    const char* latest;
    const char* type;
    Shown shown;
  } cases[] = {
      {"19", "true", "101", "Flexible", Shown::Flexible},
      {"19", "true", "101", "1", Shown::Flexible},
      {"34", "false", "101", "Immediate", Shown::Immediate},
      {"19", "true", "101", "NoPopUp", Shown::Nothing},
      {"19", "true", "101", "bogus", Shown::Nothing},
      {"19", "true", "102", "NoPopUp", Shown::Immediate},  // the gap reaches the staleness
      {"19", "true", "100", "Immediate", Shown::Nothing},
      {"19", "true", "", "Immediate", Shown::Nothing},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.level) + " " + c.inApp + " " + c.latest + " " + c.type;
    Restart();
    ActivateRemoteValues({{"ForceUpdateLatestVersion", c.latest},
                  {"ForceUpdateUseInappUpdates", c.inApp},
                  {"ForceUpdateStalenessVersions", "2"},
                  {"ForceUpdate", c.type}});
    StartWith(c.level);
    EXPECT_EQ(Popup(), c.shown) << label;
    // On this route the pop-up is the whole response; no update is started through the store's
    // interface.
    EXPECT_TRUE(UpdateCalls().empty()) << label;
    EXPECT_TRUE(log().errors().empty()) << label;
  }
}

TEST_F(ForceUpdateTest, ALatestVersionThatIsNotAVersionCodeAsksForNoUpdate) {
  // "-5" does parse as a number but is refused like the texts, with the same logged error.
  for (const char* latest : {"abc", "1.2.3", "-5"}) {
    Restart();
    ActivateRemoteValues({{"ForceUpdateLatestVersion", latest}, {"ForceUpdateUseInappUpdates", "false"}, {"ForceUpdate", "Immediate"}});
    StartWith("34");
    EXPECT_EQ(Popup(), Shown::Nothing) << latest;
    EXPECT_TRUE(log().ContainsError(std::string("FORCEUPDATE latest version \"") + latest +
                                    "\" is not a version code; no update is asked for"))
        << latest;
  }
}

TEST_F(ForceUpdateTest, WithInAppUpdatesTheStoreOfferDecidesTheUpdateFlow) {
  // Here the gap comes from the store's available version, again with a staleness of 2. An update
  // already in progress is handled by its install status instead: 3 is completed without a new
  // start, 6 only logs an error.
  const struct {
    const char* name;
    int available;
    const char* type;
    bool inProgress;
    int installStatus;
    int infoError;
    std::vector<std::string> calls;
    const char* error;
  } cases[] = {
      {"stale", 102, "NoPopUp", false, 0, 0, {"immediate"}, nullptr},
      {"small gap, no pop-up", 101, "NoPopUp", false, 0, 0, {}, nullptr},
      {"small gap, immediate", 101, "Immediate", false, 0, 0, {"immediate"}, nullptr},
      {"small gap, flexible", 101, "Flexible", false, 0, 0, {"flexible"}, nullptr},
      {"none offered", 100, "Immediate", false, 0, 0, {}, nullptr},
      {"downloaded earlier", 101, "NoPopUp", true, 3, 0, {"complete"}, nullptr},
      {"failed earlier", 101, "NoPopUp", true, 6, 0, {}, "Inapp update failed installed VC 100 --- available VC:101"},
      {"request failed", 101, "Immediate", false, 0, -6, {}, "FORCEUPDATE QuorvaneGamesForceUpdate error: -6"},
  };
  for (const auto& c : cases) {
    Restart();
    auto& store = services().update().script();
    store.availableVersionCode = c.available;
    store.updateInProgress = c.inProgress;
    store.installStatus = c.installStatus;
    store.infoErrorCode = c.infoError;
    // A latest version of 0 lies below the installed 100, so the remote version cannot be what
    // triggers an update in these cases.
    ActivateRemoteValues({{"ForceUpdateLatestVersion", "0"},
                  {"ForceUpdateUseInappUpdates", "true"},
                  {"ForceUpdateStalenessVersions", "2"},
                  {"ForceUpdate", c.type}});
    StartWith("34");
    RunFor(1.0);
    EXPECT_EQ(UpdateCalls(), c.calls) << c.name;
    EXPECT_EQ(Popup(), Shown::Nothing) << c.name;
    // The downloaded pop-up is expected only after a flexible update started in this run; the one
    // downloaded earlier is completed directly, without asking.
    const bool flexibleDone = c.calls == std::vector<std::string>{"flexible"};
    EXPECT_EQ(At(kDownloaded) != nullptr, flexibleDone) << c.name;
    if (c.error)
      EXPECT_TRUE(log().ContainsError(c.error)) << c.name;
    else
      EXPECT_TRUE(log().errors().empty()) << c.name;
  }
}

TEST_F(ForceUpdateTest, ThePopUpsButtonsGoToTheStoreLaterOrInstall) {
  ActivateRemoteValues({{"ForceUpdateLatestVersion", "101"},
                {"ForceUpdateUseInappUpdates", "false"},
                {"ForceUpdateStalenessVersions", "2"},
                {"ForceUpdate", "Flexible"}});
  StartWith("34");
  ASSERT_EQ(Popup(), Shown::Flexible);
  Tap(std::string(kPopup) + "/Flexible/Update");
  EXPECT_EQ(services().os().openedUrls(), std::vector<std::string>{"market://details?id=com.rackshot.game"});
  // Tapping Update left the pop-up open, so Later can still be tapped on it.
  Tap(std::string(kPopup) + "/Flexible/Later");
  EXPECT_EQ(Popup(), Shown::Nothing);
  // It stays across scene loads, and decides once a run.
  LoadScene("Next", [] {});
  // Gives the surviving object as long as StartWith does, enough for a second decision to show if
  // one were made.
  RunFor(0.5);
  EXPECT_NE(At("QuorvaneGamesForceUpdateAndroid"), nullptr);
  EXPECT_EQ(Popup(), Shown::Nothing);

  // A flexible update that finished downloading is installed from its pop-up.
  Restart();
  services().update().script().availableVersionCode = 101;
  ActivateRemoteValues({{"ForceUpdateUseInappUpdates", "true"}, {"ForceUpdateStalenessVersions", "2"}, {"ForceUpdate", "Flexible"}});
  StartWith("34");
  RunFor(1.0);
  ASSERT_NE(At(kDownloaded), nullptr);
  Tap(std::string(kDownloaded) + "/Install");
  RunFor(0.5);
  // The flexible start comes from the scene itself, and the completion follows only after Install
  // is tapped.
  EXPECT_EQ(UpdateCalls(), (std::vector<std::string>{"flexible", "complete"}));
  EXPECT_TRUE(log().errors().empty());
}

}  // namespace

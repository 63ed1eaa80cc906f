// The game's scene flow as `rackshot run` plays it from the intro: by the stored tutorial checkpoint to the
// tutorial court or the home scene, the tutorial court's match sending the next start home, the way home behind
// the transition screen, a content load that fails and later succeeds, and the home scene's menus under `tap`
// and `back`.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/loader/SetUpDataResolver.h"
#include "platform/assets/PackageService.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "shell/scenes/SceneController.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using rackshot::testing::Type;

constexpr const char* kOnlyStartUpError = "GetTime by cloud function not supported yet";
constexpr const char* kEndpointVariable = "RACKSHOT_PACKAGES__FILE_STORE_ENDPOINT";

class FlowRunTest : public rackshot::testing::RunFolderTest {
 protected:
  void TearDown() override {
    ::unsetenv(kEndpointVariable);
    RunFolderTest::TearDown();
  }

  // A run whose stored checkpoint is set through the store on its second frame, before the splash reads it.
  void Play(std::optional<int> checkpoint, const std::function<void(app::Game&, app::Driver&)>& play) {
    rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
      Type(driver, "frames 1");
      if (checkpoint) Prefs::SetInt("global", "TutorialCheckpoint", *checkpoint);
      // In the tutorial court past its pick, the first starting character was picked.
      if (checkpoint == static_cast<int>(TutorialCheckpoint::PLAYER_SELECTED) ||
          checkpoint == static_cast<int>(TutorialCheckpoint::INITIAL_SHOTS_DONE))
        Prefs::SetString(TutorialPlayerSelector::kDocument, TutorialPlayerSelector::kSelectedPlayerKey,
                         TutorialPlayerSelector::kCharacter0);
      play(game, driver);
    });
  }

  static Json Screen(app::Game& game) { return game.Report()["screen"]; }
};

TEST_F(FlowRunTest, TheStartGoesToTheTutorialCourtOrHomeByTheStoredCheckpoint) {
  const struct {
    std::optional<int> stored;
    const char* scene;
    const char* menu;
  } cases[] = {
      {std::nullopt, "City1Tutorial", "GameplayMenu"},  // a new player
      {1, "City1Tutorial", "GameplayMenu"},
      {7, "City1Tutorial", "GameplayMenu"},  // right after the character pick
      {2, "HomeScene", "BaseMenus"},
      {6, "HomeScene", "BaseMenus"},
  };
  for (const auto& c : cases) {
    const std::string label = c.stored ? std::to_string(*c.stored) : "fresh";
    std::filesystem::remove_all(dataDir_);
    Play(c.stored, [&](app::Game& game, app::Driver& driver) {
      Type(driver, "wait 5");
      const Json report = game.Report();
      EXPECT_EQ(report["scene"], c.scene) << label;
      EXPECT_EQ(report["screen"]["menus"], Json::array({c.menu})) << label;
      EXPECT_EQ(report["screen"]["open"], Json::array({c.menu})) << label;
      EXPECT_EQ(report["errors"], Json::array({kOnlyStartUpError})) << label;
    });
  }
}

TEST_F(FlowRunTest, TheTutorialCourtsMatchSendsThePlayerHomeBehindTheTransitionAndTheNextStartHome) {
  Play(std::nullopt, [&](app::Game& game, app::Driver& driver) {
    rackshot::testing::PlayTutorialCourtToResult(driver);
    Type(driver, "wait 2");
    ASSERT_EQ(Screen(game)["open"], Json::array({"RoundEndMenu"})) << Screen(game).dump();
    // The result counts as the tutorial match played: stored and uploaded once.
    const Json result = game.Report();
    EXPECT_EQ(result["settings"]["TutorialCheckpoint"]["value"], 2);
    bool uploaded = false;
    for (const auto& [path, fields] : result["cloud"].items())
      uploaded |= path.ends_with("/dataCollection/global") && fields.value("i#TutorialCheckpoint", -1) == 2;
    EXPECT_TRUE(uploaded) << result["cloud"].dump();

    // Every load of the way home happens under the transition screen.
    std::vector<std::pair<std::string, bool>> loads;
    auto loaded = engine::SceneManager::sceneLoaded.Subscribe([&](const std::string& scene) {
      engine::GameObject* screen = SceneController::Instance()->transitionCanvas();
      loads.emplace_back(scene, screen && screen->activeSelf());
    });
    Type(driver, "tap Canvas/Menus/RoundEndMenu/Content/Continue");
    EXPECT_THAT(Type(driver, "screen"), ::testing::HasSubstr("== SceneController/TransitionScreen =="));
    Type(driver, "back");  // pressed once the switch is over: the home tab's bottom entry stays
    Type(driver, "wait 3");
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, bool>>{{"LoadingScene", true}, {"HomeScene", true}}));
    const Json home = Screen(game);
    EXPECT_EQ(home["scene"], "HomeScene");
    EXPECT_EQ(home["menus"], Json::array({"BaseMenus"}));
    EXPECT_EQ(home["open"], Json::array({"BaseMenus"}));
    EXPECT_THAT(home["canvases"].dump(), ::testing::Not(::testing::HasSubstr("TransitionScreen")));
    EXPECT_EQ(game.Report()["errors"], Json::array({kOnlyStartUpError}));
  });

  Play(std::nullopt, [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    EXPECT_EQ(Screen(game)["scene"], "HomeScene");
    EXPECT_EQ(Screen(game)["open"], Json::array({"BaseMenus"}));
  });
}

TEST_F(FlowRunTest, AFailedContentLoadHoldsTheSplashAndTheGameGoesOnOnceALoadSucceeds) {
  // Every package download fails: the content version is read, the catalogue cannot be had.
  ::setenv(kEndpointVariable, "offline://file-store", 1);
  Play(6, [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 12");
    Json report = game.Report();
    EXPECT_EQ(report["scene"], "__SplashScene");
    const int failures = rackshot::testing::CountEvents(report, "qv_loading_fail");
    EXPECT_GE(failures, 2) << "tried again while the splash shows";
    EXPECT_THAT(report["errors"].get<std::vector<std::string>>(), ::testing::Contains("CustomizationInitFinished Failed"));

    // The downloads work again (as when the network comes back): the next try loads, and the held scene comes.
    engine::assets::PackagesConfig packages =
        engine::assets::PackagesConfig::FromJson(engine::Settings::Section("packages"));
    packages.fileStoreEndpoint = engine::assets::PackagesConfig{}.fileStoreEndpoint;
    packages.waitForWorkers = true;
    engine::assets::PackageService::ReplaceDefault(std::make_unique<engine::assets::PackageService>(packages));
    SetUpDataResolver::AssetPackageBaseURL.clear();
    Type(driver, "wait 6");
    report = game.Report();
    EXPECT_EQ(report["scene"], "HomeScene");
    EXPECT_EQ(report["screen"]["open"], Json::array({"BaseMenus"}));
    EXPECT_EQ(report["settings"]["TutorialCheckpoint"]["value"], 6) << "nothing of the player's progress is lost";
    EXPECT_FALSE(report["collection"].value("owned", Json::array()).empty()) << report["collection"].dump();
    EXPECT_EQ(rackshot::testing::CountEvents(report, "qv_loading_fail"), failures);
  });
}

TEST_F(FlowRunTest, TapAndBackMoveThroughTheHomeMenusAndTheScreenShowsWhatIsOpen) {
  Play(6, [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    ASSERT_EQ(Screen(game)["scene"], "HomeScene");
    // A footer tab shows its pane.
    Type(driver, "tap Canvas/Footer/Bar/Tabs/Shop");
    Type(driver, "wait 0.5");
    EXPECT_THAT(Type(driver, "screen"), ::testing::HasSubstr("Title Shop"));

    // The profile button opens the profile over the panes; the footer's Back takes the tabs' place.
    Type(driver, "tap Canvas/Header/Bar/Profile");
    Type(driver, "wait 0.5");
    const std::string profile = Type(driver, "screen");
    EXPECT_THAT(profile, ::testing::HasSubstr("Menus BaseMenus > ProfileMenu\nOpen ProfileMenu\n"));
    EXPECT_THAT(profile, ::testing::HasSubstr("<Back>  tap Canvas/Footer/Bar/Back"));
    EXPECT_THAT(profile, ::testing::Not(::testing::HasSubstr("tap Canvas/Footer/Bar/Tabs/")));

    // Each way out of it leaves the panes open (the pane shown before) and the tabs back.
    for (const char* out : {"back", "tap Canvas/Footer/Bar/Back", "tap Canvas/Menus/ProfileMenu/Content/Close"}) {
      Type(driver, "tap Canvas/Header/Bar/Profile");
      Type(driver, "wait 0.5");
      ASSERT_EQ(Screen(game)["open"], Json::array({"ProfileMenu"})) << out;
      Type(driver, out);
      Type(driver, "wait 0.5");
      const Json screen = Screen(game);
      EXPECT_EQ(screen["menus"], Json::array({"BaseMenus"})) << out;
      EXPECT_EQ(screen["open"], Json::array({"BaseMenus"})) << out;
      const std::string text = Type(driver, "screen");
      EXPECT_THAT(text, ::testing::HasSubstr("Title Shop")) << out;
      EXPECT_THAT(text, ::testing::HasSubstr("tap Canvas/Footer/Bar/Tabs/Home")) << out;
    }

    // A back right after the tap is pressed once the panels stand still, as a player would: it closes the
    // profile that has just arrived.
    Type(driver, "tap Canvas/Header/Bar/Profile");
    Type(driver, "back");
    EXPECT_EQ(Screen(game)["menus"], Json::array({"BaseMenus"}));
    Type(driver, "wait 0.5");
    EXPECT_EQ(Screen(game)["open"], Json::array({"BaseMenus"}));
    EXPECT_EQ(game.Report()["errors"], Json::array({kOnlyStartUpError}));
  });
}

}  // namespace

// The home screen as `rackshot run` plays it for a player past the tutorial's match: the character and the
// court camera follow the tabs, the character stands on the versus screen while the lobby is open and the
// opponent walks in at each opening, and the back key at the bottom of the stack asks to leave once the
// tutorial is completed; leaving quits.

#include <gmock/gmock.h>

#include <string>

#include "tests/e2e/ScriptRun.h"
#include "tutorial/TutorialController.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::CountEvents;
using rackshot::testing::Type;

constexpr const char* kTabs = "Canvas/Footer/Bar/Tabs/";

constexpr const char* kQuestionMark = "Canvas/Menus/VSMenu/AnimationHolder/Body/QuestionMark";

class HomeRunTest : public rackshot::testing::RunFolderTest {
 protected:
  // Whether the screen shows anything at the path.
  static bool Shows(const Json& report, const std::string& path) {
    for (const auto& canvas : report["screen"]["canvases"])
      for (const auto& item : canvas["items"])
        if (item.value("path", std::string()) == path) return true;
    return false;
  }
};

TEST_F(HomeRunTest, TheCharacterAndCameraFollowTheTabsAndTheLobbyAndTheLastBackAsksToLeave) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    rackshot::testing::PlayTutorialCourt(driver);
    rackshot::testing::SkipHomeTutorial(driver);  // the tutorial's home steps are the tutorial's tests
    const Json start = game.Report();
    ASSERT_EQ(start["scene"], "HomeScene");
    EXPECT_EQ(CountEvents(start, "qv_homescene"), 1);
    const Json& home = start["home"];
    EXPECT_EQ(home["startBranch"], "normal");
    EXPECT_EQ(home["homeScreenActive"], true);
    EXPECT_EQ(home["character"]["slot"], "playerSlotHomeMenu");
    EXPECT_EQ(home["character"]["shown"], true);
    EXPECT_EQ(home["camera"]["pose"], "courtCameraHomePos");

    Type(driver, std::string("tap ") + kTabs + "Customize");
    Type(driver, "wait 1");
    const Json customize = game.Report()["home"];
    EXPECT_EQ(customize["character"]["slot"], "playerSlotCustomizeMenu");
    EXPECT_EQ(customize["camera"], (Json{{"pose", "courtCameraCustomizePos"}, {"moving", false}}));
    EXPECT_EQ(customize["lastMenuWasCustomization"], true);
    EXPECT_EQ(customize["homeScreenActive"], false);
    Type(driver, std::string("tap ") + kTabs + "Home");
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["home"]["camera"]["pose"], "courtCameraHomePos");

    // The lobby, left with Cancel and opened again: each opening's own opponent walks in.
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(opening);
      Type(driver, "tap Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play");
      Type(driver, "tap Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/Court1/Entry");
      Type(driver, "wait 1");
      const Json lobby = game.Report();
      ASSERT_EQ(lobby["screen"]["open"], Json::array({"VSMenu"}));
      const Json& character = lobby["home"]["character"];
      EXPECT_EQ(character["slot"], "playerSlotVSMenuStand");
      EXPECT_EQ(character["shown"], true);
      EXPECT_EQ(character["animation"], (Json{{"set", "CharacterCinematic"}, {"versusStand", true}, {"rootMotion", true}}));
      EXPECT_EQ(lobby["home"]["vsMenuOpened"], true);
      EXPECT_EQ(lobby["home"]["cpuPlayerInstantiated"], true);
      EXPECT_TRUE(Shows(lobby, kQuestionMark)) << "the opponent waits outside";
      Type(driver, "wait 7.5");  // the longest matching time is over, the countdown not yet
      const Json walkedIn = game.Report();
      EXPECT_FALSE(Shows(walkedIn, kQuestionMark)) << "the opponent walked in";
      EXPECT_EQ(walkedIn["versus"]["lobby"]["cityRequested"], false);
      Type(driver, "tap Canvas/Menus/VSMenu/AnimationHolder/Body/Cancel");
      Type(driver, "wait 1");
      EXPECT_EQ(game.Report()["home"]["vsMenuOpened"], false);
      Type(driver, "back");  // the courts list
      Type(driver, "wait 1");
    }

    // Before the tutorial is completed the last back does nothing.
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::GAMEPLAY_FINISHED;
    Type(driver, "back");
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["screen"]["open"], Json::array({"BaseMenus"}));
    // Once it is completed it asks to leave.
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::COMPLETED;
    Type(driver, "back");
    Type(driver, "wait 1");
    const Json asked = game.Report();
    EXPECT_EQ(asked["screen"]["open"], Json::array({"BaseMenus", "ExitPopup"})) << asked["screen"].dump();
    EXPECT_EQ(asked["errors"], Json::array({"GetTime by cloud function not supported yet"}));
    Type(driver, "tap Canvas/Popups/ExitPopup/Content/Confirm");
    EXPECT_TRUE(game.quitRequested());
    EXPECT_EQ(CountEvents(game.Report(), "qv_exit_game"), 1);
  });
}

}  // namespace

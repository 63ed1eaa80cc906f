// The courts list scrolled as `rackshot run` scrolls it: a flick carries the list on and it comes to rest
// centred on a card, a slow drag back moves it by the finger and it settles on the card nearest, and the cards
// show the open and locked looks the trophies give.

#include <gmock/gmock.h>

#include <string>

#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::Type;

class CourtsScrollRunTest : public rackshot::testing::RunFolderTest {};

// The paths of the buttons on the screen.
std::vector<std::string> Buttons(const Json& report) {
  std::vector<std::string> paths;
  for (const auto& canvas : report["screen"]["canvases"])
    for (const auto& item : canvas["items"])
      if (item.value("kind", std::string()) == "button") paths.push_back(item.value("path", std::string()));
  return paths;
}

constexpr const char* kCards = "Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/";

TEST_F(CourtsScrollRunTest, AFlickedListComesToRestOnACardAndADragBackSettlesOnTheNearest) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    rackshot::testing::PlayTutorialCourt(driver);
    rackshot::testing::SkipHomeTutorial(driver);
    Type(driver, "tap Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play");
    Type(driver, "wait 1");
    Json report = game.Report();
    EXPECT_EQ(report["courts"]["currentPosIndex"], 0);
    EXPECT_THAT(Buttons(report), ::testing::Contains(std::string(kCards) + "Court1/Entry"));
    EXPECT_EQ(report["courts"]["courts"].at(0)["card"], "open");
    EXPECT_EQ(report["courts"]["courts"].at(1)["card"], "locked");

    // A quick flick to the left: the list runs on, slows down and rests centred on a later card.
    Type(driver, "drag 900,960 100,960 0.2");
    Type(driver, "wait 3");
    report = game.Report();
    const int flicked = report["courts"]["currentPosIndex"];
    EXPECT_GE(flicked, 2);
    const std::string card = std::string(kCards) + "Court" + std::to_string(flicked + 1) + "/Entry";
    EXPECT_THAT(Buttons(report), ::testing::Contains(card));
    EXPECT_THAT(Buttons(report), ::testing::Not(::testing::Contains(std::string(kCards) + "Court1/Entry")));

    // A slow drag of a card's width back to the right: one card back.
    Type(driver, "drag 300,960 960,960 2");
    Type(driver, "wait 2");
    report = game.Report();
    EXPECT_EQ(report["courts"]["currentPosIndex"], flicked - 1);
    EXPECT_EQ(report["errors"], Json::array({"GetTime by cloud function not supported yet"}));
  });
}

}  // namespace

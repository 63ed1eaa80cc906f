// A new player's way from the home screen into a court and back, as `rackshot run` plays it: the tutorial's
// match grants the starting balances, Play opens the courts, the first court's card takes its fee and opens the
// versus lobby with a generated opponent (Cancel keeps the fee and gives the header back), the lobby's booster
// pick and matchmaking lead into the city, a won match pays its prize and trophies, and back home the second
// court has unlocked at its trophy limit.

#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "match/lobby/CPUNamesSO.h"
#include "platform/engine/objects/Assets.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::Type;

constexpr const char* kOnlyStartUpError = "GetTime by cloud function not supported yet";

constexpr const char* kCoins = "Canvas/Header/Bar/CoinsHolder/Coins/Text";
constexpr const char* kTrophies = "Canvas/Header/Bar/TrophiesHolder/Trophies/Text";
constexpr const char* kBody = "Canvas/Menus/VSMenu/AnimationHolder/Body/";

class CourtEntryRunTest : public rackshot::testing::RunFolderTest {
 protected:
  static const Json& Court(const Json& report, int index) { return report["courts"]["courts"].at(index); }

  // The screen's text of an object, or "" when the screen shows no such text.
  static std::string Text(const Json& report, const std::string& path) {
    for (const auto& canvas : report["screen"]["canvases"])
      for (const auto& item : canvas["items"])
        if (item.value("path", std::string()) == path) return item.value("text", std::string());
    return {};
  }

  // The report's record of the second city's package.
  static Json CityDownload(const Json& report) {
    for (const auto& package : report["downloads"]["packages"])
      if (package["address"].get<std::string>().find("city2new") != std::string::npos) return package;
    return Json::object();
  }

  static void EnterSecondCourt(app::Game& game, app::Driver& driver) {
    Type(driver, "tap Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play");
    Type(driver, "wait 1");
    Type(driver, "tap Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/Court2/Entry");
    Type(driver, "wait 1");
    ASSERT_EQ(game.Report()["screen"]["open"], Json::array({"VSMenu"})) << game.Report()["screen"].dump();
    Type(driver, std::string("tap ") + kBody + "Boosters/Slot0/BoosterCardCommon/Button");
    Type(driver, "wait 20");  // the matchmaking, the countdown and the city's download
  }

  static std::string Shots() {
    std::string script;
    for (int shot = 0; shot < 26; ++shot) script += "press\nwait 1.1\nrelease\nwait 1.4\n";
    return script + "wait 12\n";
  }
};


TEST_F(CourtEntryRunTest, AWonMatchOnTheFirstCourtPaysItsPrizeAndTrophiesAndUnlocksTheSecondCourt) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    rackshot::testing::PlayTutorialCourt(driver);
    rackshot::testing::SkipHomeTutorial(driver);
    Json home = game.Report();
    ASSERT_EQ(home["scene"], "HomeScene");
    EXPECT_EQ(Text(home, kCoins), "500");  // the starting balances, from the tutorial's match
    EXPECT_EQ(Text(home, "Canvas/Header/Bar/GemsHolder/Gems/Text"), "200");
    EXPECT_EQ(Court(home, 0)["state"], "unlocked");
    EXPECT_EQ(Court(home, 1)["state"], "initial");

    // A lobby left with Cancel keeps the fee and gives the header its buttons back.
    Type(driver, "tap Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play");
    Type(driver, "tap Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/Court1/Entry");
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["screen"]["open"], Json::array({"VSMenu"}));
    Type(driver, std::string("tap ") + kBody + "Cancel");
    Type(driver, "wait 1");
    Type(driver, "tap Canvas/Header/Bar/Profile");
    Type(driver, "wait 1");
    const Json cancelled = game.Report();
    EXPECT_EQ(cancelled["screen"]["open"], Json::array({"ProfileMenu"})) << cancelled["screen"]["menus"].dump();
    EXPECT_EQ(Text(cancelled, kCoins), "450");
    EXPECT_EQ(cancelled["courts"]["entryUnderWay"], false);
    Type(driver, "back");
    Type(driver, "wait 1");

    Type(driver, "tap Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play");
    Type(driver, "tap Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/Court1/Entry");
    Type(driver, "wait 1");
    const Json lobby = game.Report();
    EXPECT_EQ(lobby["screen"]["open"], Json::array({"VSMenu"}));
    EXPECT_EQ(Text(lobby, kCoins), "400");  // the second fee
    EXPECT_EQ(Text(lobby, std::string(kBody) + "EntryFee"), "50");
    EXPECT_EQ(Text(lobby, std::string(kBody) + "Prize"), "100");
    const Json& opponent = lobby["versus"]["opponent"];
    const auto* names = engine::Assets::Get<CPUNamesSO>("CPUNamesSO");
    ASSERT_NE(names, nullptr);
    EXPECT_THAT(names->maleNames, ::testing::Contains(opponent["name"].get<std::string>()));
    EXPECT_EQ(Text(lobby, std::string(kBody) + "OpponentName"), opponent["name"]);
    EXPECT_THAT(opponent["outfit"].get<std::string>(),
                ::testing::MatchesRegex("Balls#[0-9]+!Shirts#[0-9]+!Shorts#[0-9]+!Sneakers#[0-9]+!Boosters#[0-9]+!Characters#[01]"));
    const Json& cards = lobby["versus"]["lobby"]["cards"];
    ASSERT_FALSE(cards.empty()) << lobby["versus"].dump();
    EXPECT_EQ(cards[0]["item"], "Boosters#0");
    EXPECT_EQ(cards[0]["picked"], true);

    Type(driver, std::string("tap ") + kBody + "Boosters/Slot0/BoosterCardCommon/Button");
    Type(driver, "wait 20");  // the matchmaking, the countdown and the city's loading
    ASSERT_EQ(game.Report()["scene"], "City1New");
    std::ostringstream shown;
    for (const auto& command : app::ParseScript(Shots()).commands) driver.Execute(command, shown);
    const Json result = game.Report();
    ASSERT_EQ(result["match"]["outcome"], "win") << result["match"].dump();
    EXPECT_EQ(result["versus"]["boosterForMatch"], -1);  // the match screen took the pick

    // Past the tutorial the result offers a video first; the player misses out on it.
    Type(driver, "tap Canvas/Menus/RoundEndMenu/Content/Missout");
    Type(driver, "wait 1");
    Type(driver, "tap Canvas/Popups/ConfirmMissout/Content/MissOut");
    Type(driver, "wait 6");
    home = game.Report();
    ASSERT_EQ(home["scene"], "HomeScene");
    EXPECT_EQ(Text(home, kCoins), "500");  // the prize
    EXPECT_EQ(Text(home, kTrophies), "30");
    EXPECT_EQ(Court(home, 0)["trophies"], 30);
    EXPECT_EQ(Court(home, 1)["state"], "unlocked");  // at its limit of 30; its card opens with the next Play
    EXPECT_EQ(Court(home, 1)["card"], "locked");
    EXPECT_EQ(home["courts"]["highestUnlockedCourtID"], 2);
    EXPECT_EQ(home["courts"]["unlockAnimationPending"], 1);

    // Play brings the second court to the centre and plays its unlock; the card opens at the animation's event.
    Type(driver, "tap Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play");
    const Json unlocking = game.Report();
    EXPECT_EQ(Court(unlocking, 1)["card"], "locked");
    EXPECT_EQ(unlocking["courts"]["unlockAnimationPending"], 1);
    Type(driver, "wait 1");
    const Json courts = game.Report();
    EXPECT_EQ(Court(courts, 1)["card"], "open");
    EXPECT_EQ(courts["courts"]["unlockAnimationPending"], -1);
    EXPECT_EQ(courts["errors"], Json::array({kOnlyStartUpError}));

    // The second court is played in its own city, downloaded from the file store on the way in.
    EnterSecondCourt(game, driver);
    const Json city = game.Report();
    ASSERT_EQ(city["scene"], "City2New") << city["errors"].dump();
    EXPECT_EQ(CityDownload(city)["outcome"], "downloaded");
    for (const auto& command : app::ParseScript(Shots()).commands) driver.Execute(command, shown);
    const Json played = game.Report();
    EXPECT_THAT(played["match"]["outcome"].get<std::string>(), ::testing::AnyOf("win", "lose", "draw"));
    EXPECT_EQ(played["errors"], Json::array({kOnlyStartUpError}));
  });
  // A later run finds the city in the package cache.
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    EnterSecondCourt(game, driver);
    const Json city = game.Report();
    ASSERT_EQ(city["scene"], "City2New") << city["errors"].dump();
    EXPECT_EQ(CityDownload(city)["outcome"], "cache");
  });
}

}  // namespace

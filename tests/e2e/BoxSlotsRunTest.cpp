// A won box through the home screen's slots, as `rackshot run` plays it: a player past the tutorial wins a
// match on the first court, finds the box in the first slot back home, starts its unlock from the slot's
// pop-up, comes back from two hours in the background to a shorter countdown and a lower price, and a run
// hours later finds it unlocked; a tap draws it, stores it as the unopened box and opens the
// opening screen.

#include <gmock/gmock.h>

#include <chrono>
#include <sstream>
#include <string>

#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::Type;

constexpr const char* kOnlyStartUpError = "GetTime by cloud function not supported yet";
constexpr const char* kHome = "Canvas/Menus/BaseMenus/Content/Panes/Home/Content/";
constexpr const char* kSlot1 = "Canvas/Menus/BaseMenus/Content/Panes/Home/Content/LootBoxSlots/Slot1";
constexpr const char* kBody = "Canvas/Menus/VSMenu/AnimationHolder/Body/";

class BoxSlotsRunTest : public rackshot::testing::RunFolderTest {
 protected:
  static std::string Text(const Json& report, const std::string& path) {
    for (const auto& canvas : report["screen"]["canvases"])
      for (const auto& item : canvas["items"])
        if (item.value("path", std::string()) == path) return item.value("text", std::string());
    return {};
  }
  // The box reminders the device holds.
  static int Reminders(const Json& report) {
    int count = 0;
    for (const auto& notification : report["notifications"]["scheduled"])
      count += notification.value("text", std::string()) == "Rookie pack unlocked!";
    return count;
  }
  static std::string Shots() {
    std::string script;
    for (int shot = 0; shot < 26; ++shot) script += "press\nwait 1.1\nrelease\nwait 1.4\n";
    return script + "wait 12\n";
  }
  static std::chrono::system_clock::time_point At(int hours) {
    return std::chrono::sys_days{std::chrono::year{2026} / 1 / 1} + std::chrono::hours(hours);
  }
};

TEST_F(BoxSlotsRunTest, AWonBoxWaitsInASlotUnlocksOverHoursAwayAndOpensOnATap) {
  rackshot::testing::StorePlayer(dataDir_, 6, 500, 200);
  std::string box;
  rackshot::testing::RunPlayer(
      dataDir_.string(),
      [&](app::Game& game, app::Driver& driver) {
        Type(driver, "wait 8");
        Json home = game.Report();
        ASSERT_EQ(home["scene"], "HomeScene");
        EXPECT_EQ(home["slots"]["initialized"], true) << home["slots"].dump();
        EXPECT_EQ(home["slots"]["slots"][0]["state"], "EMPTY");
        EXPECT_EQ(Text(home, std::string(kSlot1) + "/EmptySlotText"), "Empty");

        Type(driver, std::string("tap ") + kHome + "Play");
        Type(driver, "wait 1");
        Type(driver, "tap Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/Court1/Entry");
        Type(driver, "wait 1");
        Type(driver, std::string("tap ") + kBody + "Boosters/Slot0/BoosterCardCommon/Button");
        Type(driver, "wait 20");
        ASSERT_EQ(game.Report()["scene"], "City1New");
        std::ostringstream shown;
        for (const auto& command : app::ParseScript(Shots()).commands) driver.Execute(command, shown);
        ASSERT_EQ(game.Report()["match"]["outcome"], "win");
        Type(driver, "wait 3");
        Type(driver, "tap Canvas/Menus/RoundEndMenu/Content/Missout");  // no video for more coins
        Type(driver, "wait 1");
        Type(driver, "tap Canvas/Popups/ConfirmMissout/Content/MissOut");
        Type(driver, "wait 6");

        home = game.Report();
        ASSERT_EQ(home["scene"], "HomeScene") << home["screen"].dump().substr(0, 3000) << home["errors"].dump();
        const Json& slot = home["slots"]["slots"][0];
        EXPECT_EQ(slot["state"], "IDLE") << home["slots"].dump();
        EXPECT_EQ(slot["level"], "Court 1");
        box = slot["box"].get<std::string>();
        EXPECT_THAT(box, ::testing::StartsWith("lootbox_"));
        EXPECT_EQ(home["slots"]["occupiedSlots"], 1);
        EXPECT_EQ(home["slots"]["pendingBox"]["stored"], nullptr);
        EXPECT_EQ(Text(home, std::string(kSlot1) + "/LeagueText"), "Court 1");
        EXPECT_EQ(Text(home, std::string(kSlot1) + "/TimerText"), "3h");

        Type(driver, std::string("tap ") + kSlot1);
        Type(driver, "wait 1");
        EXPECT_THAT(game.Report()["screen"]["open"], ::testing::Contains("LootBoxPopup"));
        Type(driver, "tap Canvas/Popups/LootBoxPopup/Content/StartUnlocking");
        Type(driver, "wait 2");
        const Json unlocking = game.Report();
        EXPECT_EQ(unlocking["slots"]["slots"][0]["state"], "UNLOCKING");
        EXPECT_THAT(unlocking["slots"]["slots"][0]["timeLeft"].get<int>(), ::testing::AllOf(::testing::Le(10800),
                                                                                            ::testing::Gt(10790)));
        EXPECT_THAT(Text(unlocking, std::string(kSlot1) + "/TimerText"), ::testing::StartsWith("2h 59m"));
        EXPECT_EQ(unlocking["slots"]["slots"][0]["price"], 18);
        EXPECT_EQ(Reminders(unlocking), 1);  // the reminder for the end of the unlock

        // Two hours in the background: the countdown and the price go by the time gone.
        Type(driver, "pause");
        Type(driver, "wait 7200");
        Type(driver, "resume");
        Type(driver, "wait 5");
        const Json back = game.Report();
        EXPECT_THAT(back["slots"]["slots"][0]["timeLeft"].get<int>(),
                    ::testing::AllOf(::testing::Le(3600), ::testing::Gt(3580)));
        EXPECT_EQ(back["slots"]["slots"][0]["price"], 6);  // 18 gems, one per 600 s gone
        for (const auto& line : back["errors"]) EXPECT_EQ(line, kOnlyStartUpError);  // asked again on the way back
      },
      1, At(0));

  // Four hours later the game starts again: the box has unlocked, and a tap opens it.
  rackshot::testing::RunPlayer(
      dataDir_.string(),
      [&](app::Game& game, app::Driver& driver) {
        Type(driver, "wait 8");
        Json home = game.Report();
        ASSERT_EQ(home["scene"], "HomeScene");
        EXPECT_EQ(home["slots"]["slots"][0]["state"], "FINISHED") << home["slots"].dump();
        EXPECT_EQ(home["slots"]["slots"][0]["box"], box);
        EXPECT_EQ(Text(home, std::string(kSlot1) + "/OpenText"), "Open");

        Type(driver, std::string("tap ") + kSlot1);
        Type(driver, "wait 2");
        const Json opened = game.Report();
        EXPECT_EQ(opened["slots"]["slots"][0]["state"], "EMPTY");
        EXPECT_EQ(opened["slots"]["occupiedSlots"], 0);
        EXPECT_THAT(opened["lootbox"]["stored"].get<std::string>(), ::testing::StartsWith(box + "|Court 1###"));
        EXPECT_EQ(opened["lootbox"]["box"], box);
        EXPECT_FALSE(opened["lootbox"]["cards"].empty());
        EXPECT_FALSE(opened["settings"].contains("LootBoxSlot1"));
        EXPECT_EQ(Reminders(opened), 0);
        // The opening screen is asked for by name (until its own screen is built, the registry only notes it).
        EXPECT_THAT(opened["screen"]["menus"], ::testing::Contains("OpenLootBoxMenu")) << opened["screen"].dump();
        // The draw of the shipped rookie box can ask the first court for more different items than it has
        // categories left; it says so and adds the copies to the card before (the draw's own lines).
        for (const auto& line : opened["errors"])
          EXPECT_THAT(line.get<std::string>(),
                      ::testing::AnyOf(kOnlyStartUpError, ::testing::HasSubstr("[OpenLootBoxMenu] you are trying"),
                                       ::testing::StartsWith("[LOOTBOX][ResolveID]"),
                                       ::testing::StartsWith("[LootBox][CreateCard]")));
      },
      1, At(4));
}

}  // namespace

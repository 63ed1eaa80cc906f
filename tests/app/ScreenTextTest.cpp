// The screen as the terminal prints it: every value beside the name of what it shows, the opponent's twin on
// the player's line, and each control once with its label.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScreenText.h"

namespace {

using Json = nlohmann::json;

// Feeds hand-built screen reports to app::FormatScreen and compares the whole text it returns, so
// a change in spacing, order or rounding fails here. Item builds one entry of a canvas. The first
// test covers the canvas lines and the empty report, the second the header lines above them. No
// game runs: the JSON literals are the only input.
Json Item(const char* kind, const std::string& path, Json fields) {
  // The fields arrive by value, so the kind and path are added to a copy, replacing any given
  // under those keys.
  fields["kind"] = kind;
  fields["path"] = path;
  return fields;
}

TEST(ScreenTextTest, NamesEachValueAndPutsTheOpponentsTwinBesideThePlayers) {
  // A std::string, because the paths below are joined with + and two plain literals cannot be.
  const std::string menu = "Canvas/Menus/GameplayMenu/Content/";
  const Json screen{
      {"canvases",
       Json::array(
           {{{"canvas", "Rig/MatchBars"},
             {"items", Json::array({Item("image", "Rig/MatchBars/PowerBar/Back/Fill", {{"fill", 0.4567}}),
                                    Item("image", "Rig/MatchBars/Stamina/Back/Fill", {{"fill", 1.0}}),
                                    Item("image", "Rig/MatchBars/StaminaCPU/Back/Fill", {{"fill", 0.5}})})}},
            {{"canvas", "Canvas"},
             {"items",
              Json::array({Item("text", menu + "ScoreCPU", {{"text", "2"}}),  // the twin may come first
                           Item("text", menu + "Score", {{"text", "3"}}),
                           Item("text", menu + "PlayerNameCPU", {{"text", "Bot"}}),
                           Item("text", menu + "Clock", {{"text", "41.20"}}),
                           Item("text", menu + "PerfectNotification/Text", {{"text", "PERFECT"}}),
                           Item("button", menu + "Surrender", {{"label", "Surrender"}, {"interactable", true}}),
                           Item("text", menu + "Surrender/Label", {{"text", "Surrender"}}),
                           // A button whose first text is empty takes its label from the texts below it.
                           Item("button", menu + "WatchWin", {{"label", ""}, {"interactable", false}}),
                           Item("text", menu + "WatchWin/Multiplier", {{"text", "x2"}}),
                           Item("text", "Canvas/Result/Player/NameRow/Name", {{"text", "Mika"}}),
                           Item("text", "Canvas/Result/PlayerCPU/NameRow/Name", {{"text", "Bot"}})})}}})}};

  // The bars have 20 cells: 0.4567 fills 9 of them (9.13) and prints as 45.7%. ScoreCPU comes
  // first in the input yet joins the line of Score, while PlayerNameCPU has no partner here and
  // keeps its full name. The Surrender label is not repeated as a text line. In the last pair the
  // CPU mark sits in a middle part of the path, not at its end.
  EXPECT_EQ(app::FormatScreen(screen),
            "== Rig/MatchBars ==\n"
            "  PowerBar [#########...........] 45.7%\n"
            "  Stamina [####################] 100.0% : [##########..........] 50.0% CPU\n"
            "== Canvas ==\n"
            "  Score 3 : 2 CPU\n"
            "  PlayerNameCPU Bot\n"
            "  Clock 41.20\n"
            "  PerfectNotification PERFECT\n"
            "  <Surrender>  tap Canvas/Menus/GameplayMenu/Content/Surrender\n"
            "  <x2> (off)  tap Canvas/Menus/GameplayMenu/Content/WatchWin\n"
            "  Name Mika : Bot CPU\n");
  // A report without any of the keys must still give a line, not throw.
  EXPECT_EQ(app::FormatScreen(Json::object()), "(nothing on screen)\n");
}

TEST(ScreenTextTest, StartsWithTheSceneTheBackStackAndWhatIsOpen) {
  const Json home{{"scene", "HomeScene"},
                  {"menus", Json::array({"BaseMenus", "ProfileMenu"})},
                  {"open", Json::array({"ProfileMenu"})},
                  {"canvases",
                   Json::array({{{"canvas", "Canvas"},
                                 {"items", Json::array({Item("text", "Canvas/Menus/ProfileMenu/Content/Title",
                                                             {{"text", "Profile"}})})}}})}};
  // The header keeps a fixed order: scene, back stack joined with " > ", then what is open.
  EXPECT_EQ(app::FormatScreen(home),
            "Scene HomeScene\n"
            "Menus BaseMenus > ProfileMenu\n"
            "Open ProfileMenu\n"
            "== Canvas ==\n"
            "  Title Profile\n");
  // A scene without menus and with nothing to show.
  EXPECT_EQ(app::FormatScreen(Json{{"scene", "IntroScene"}, {"menus", Json::array()}, {"open", Json::array()}}),
            "Scene IntroScene\n(nothing on screen)\n");
}

}  // namespace

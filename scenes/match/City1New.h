#pragma once
// The built-in city: a court scene with the match rig of the current game mode, the match director, both
// sides' statistics, the match clock and sound, and the match screen with its menus and pop-ups:
//   Canvas
//     Menus/GameplayMenu    the match screen: scores, names, trophies, boosters, character icons, the clock,
//                           the countdown and "MiniPhone", the six shot notices (each seen only while it
//                           plays), the fire bar, the Statistics and Surrender buttons (corners only: the
//                           middle of the screen is where the player presses)
//     Menus/RoundEndMenu    the result: both columns (name, final score, trophies, prize), the winner badge,
//                           the won box, Continue, Missout, the two watch buttons
//     Popups/SurrenderPopup, ConfirmMissout, MatchInterruptedPopup (its OK goes home), GameplayPauseLoading
//     Toast
// The rig's own canvas "MatchBars" adds the power bar and both stamina bars (see MatchStage.h); the fire bar's
// settings are content (content/match/MatchScreen.json).
// "scene City1New" in a script starts a match against the generated opponent.

#include <functional>
#include <string>

class Menu;
class TimerTickGameplay;
class VSStatisticsCPU;
class VSStatisticsPlayer;
class VSUIManager;

namespace scenes {

// What a court scene shows and counts around its match rig.
struct CourtScreen {
  VSUIManager* ui = nullptr;
  Menu* roundEnd = nullptr;  // the result menu
  TimerTickGameplay* clock = nullptr;
  VSStatisticsPlayer* playerStatistics = nullptr;
  VSStatisticsCPU* opponentStatistics = nullptr;
};

inline const std::string kCity1NewScene = "City1New";

void BuildCity1New();
// The city's objects, for the scenes played on the same court; answers the result menu.
Menu* BuildCourtScene();
// The court's match sound, skills, wallet, match screen with its menus, clock and both sides' statistics,
// without a match rig or a director.
CourtScreen BuildCourtScreen();
// The match screen's development buttons "ButtonInstantWin" and "ButtonInstantLose", built only when the
// settings enable development features: they end the match at once, won or lost, while the player may play.
void BuildInstantResultButtons(const std::function<void()>& win, const std::function<void()>& lose);

}  // namespace scenes

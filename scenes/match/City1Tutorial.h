#pragma once
// The tutorial court: a new player's first scene. The court screen of every city (the match screen, its result
// menu, the clock and both statistics, all in their tutorial form) around the tutorial's match rig and its two
// characters, the pick's screen, the match manager, the drill's screen and the guidance:
//   TutorialController        the chain (its direct children, in the order they run):
//     PlayerSelect            the pick (Canvas/TutorialPick: tap SelectPlayer0 or SelectPlayer1, then
//                             Confirm); saves PLAYER_SELECTED
//     Drill                   the solo drill: the player shoots alone until three balls have gone in
//     DrillDone               saves INITIAL_SHOTS_DONE; a message, tapped through (TutorialCanvas/TapToContinue)
//     Match                   the match against the scripted opponent (its length and the opponent's target:
//                             content/scenes/City1Tutorial.json); a win goes to Result, a loss or a draw to
//                             Replay
//     Result                  the result with the starting balances and the tutorial pack; saves
//                             GAMEPLAY_FINISHED; its Continue (Canvas/Menus/RoundEndMenu/Content/Continue)
//                             goes home
//     Replay                  a message, tapped through, then the match again, with the same end
//   Canvas/DrillIndicators    the drill's three indicators (Indicator1..3, each lit by its "Lit")
//   Canvas/Toast/Body         the drill's toast after a miss ("Try to release finger earlier!" or "Try holding
//                             finger a bit longer!"), until the drill ends
//   TutorialCanvas            the guidance (see HomeTutorial.h)
// A restart resumes after the step that saved the stored checkpoint, with the picked characters placed.

namespace scenes {

void BuildCity1Tutorial();

}  // namespace scenes

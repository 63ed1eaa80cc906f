#pragma once
// The tutorial court's match rig and characters, made of the versus rig's pieces (see MatchStage.h,
// CourtStage.h and MatchCharacter.h for the hoop, the racks, the balls, the bars and the rig of a character).
//
// BuildTutorialPlayerScene(parent) builds "===== Tutorial Player Scene =====" under the parent:
//   CourtHoop's Hoop and Floor          the hoop both sides shoot at (CourtStage.h)
//   BallLauncher                        Tut_BallLauncher aimed at the hoop's Target; ballSpawnPosition is
//                                       "PlayerStage/DrillBallSpawn"; its tut_UIManager is left for the scene
//   BallLauncherCPU                     the opponent's BallLauncherCPU aimed at TargetCPU
//   PlayerStage                         Tut_RegularGameplayMode (tutorial flag on) with its PlayerRotationHelper
//     PlayerRacks                       the racks' holder: children 0-4 the preset racks Rack1..Rack5 (walking
//                                       order), 5-9 their working clones once the layout is set up, 10 the
//                                       drill rack "TutorialRack" (before the first set-up it is child 5)
//     TempBallsPool, DrillBallSpawn     where shot balls wait for the refill; where drill balls are put back
//   OpponentStage                       Tut_RegularGameplayMode, playerDecrement on
//     OpponentRacks                     the preset racks Rack1..Rack5, then their clones
//     TempBallsPool
//   ShootingManager, ShootingManagerCPU the rack holders (the shared ball materials)
//   PlayerHolder                        Tut_CustomizationPlayerHolder and Tut_PlayerControllerUI (power bar,
//                                       stamina bar, net, tut_gameplayMode)
//   CPUHolder                           Tut_CustomizationPlayerHolder (cpuPlayer), Tut_PlayerControllerUICPU
//                                       (stamina bar, net, tut_gameplayMode, tutorialAI left for the scene) and
//                                       TransparentCPU
//   CameraHolder/CameraArm/Main Camera  the camera rig, mounted on PlayerHolder
//   MatchBars                           the canvas with "PowerBar", "Stamina" and "StaminaCPU"
// The drill rack's balls are player balls flagged tutorialBall; its stands are the drill spot.
//
// BuildTutorialCharacter(parent, name) builds a dressable character (BuildCharacterRig's tree under the root
// name) whose first child "Rig" carries the animator and both tutorial shooters, Tut_PlayerController and
// Tut_PlayerControllerCPU, wired to the rig's hand targets and elbows. Placed as the first child of a holder,
// the holder's Initialize binds the side's shooter; the scene removes the other one.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

inline const std::string kTutorialPlayerSceneName = "===== Tutorial Player Scene =====";
inline const std::string kTutorialRackName = "TutorialRack";

engine::GameObject* BuildTutorialPlayerScene(engine::Transform* parent);
engine::GameObject* BuildTutorialCharacter(engine::Transform* parent, const std::string& name);

// Fills the match's tutorial links from the tutorial classes: the drill flag, the tutorial launcher's shot
// events and the drill ball's reset (BallData::tutorialReposition through Tut_BallLauncher::Instance()).
void WireTutorialMatchLinks();

}  // namespace scenes

#pragma once
// The character a match spawns for each side: a root (the outfit's rig) whose child "Rig" carries the
// animator with the gameplay controller and both shooters, the player's and the opponent's, with the hand
// targets the ball is held at and the elbow hints. The ball spot of a right-handed shot (the parent of the left
// hand's target) sits to the shooter's right, the left-handed one to its left, at the release height above the
// stand and a little towards the hoop.
//
// Spawning a side's character under its holder keeps that side's shooter, removes the other one and starts it
// through the holder's bars component, as the character holder of the match does.

#include <functional>
#include <string>

#include "scenes/match/CourtStage.h"

class ShooterBase;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

inline const std::string kMatchCharacterTemplate = "Characters/MatchCharacter";
inline const std::string kCharacterGameplayController = "CharacterGameplay";
inline const std::string kCharacterCinematicController = "CharacterCinematic";
inline const std::string kCharacterMainMenuController = "CharacterMainMenu";

// Adds the rig's shooters to "Rig" (unset: the match's player and opponent shooters).
using AddShooters = std::function<void(engine::GameObject& rig)>;

engine::GameObject* BuildMatchCharacter(engine::Transform* parent, const AddShooters& shooters = {});
// Points a shooter at the rig's hand targets and elbow hints.
void WireShooterToRig(ShooterBase& shooter, engine::Transform* rig);

// A dressable character: the match character under the given root name, with the rig component on its root
// and every point the items dress, after the rig (its first child keeps both shooters):
//   Body/Shirt (two materials), Body/Shorts, Body/Sneakers   skinned meshes
//   BallHolder                                                the held ball's mesh
//   LeftBallHolder/Ball, RightBallHolder/Ball                 the hand balls' meshes
//   Beard, Hair, ArmGear, Headwear, Chain, Guards             points no item uses
// The character templates shipped as packages are this tree, written once per character.
engine::GameObject* BuildCharacterRig(engine::Transform* parent, const std::string& name,
                                      const AddShooters& shooters = {});

// Builds the character under the holder (PlayerHolder or CPUHolder of the match rig) and starts its shooter.
engine::GameObject* SpawnMatchCharacter(engine::Transform& holder, CourtStageLayout::Side side);

}  // namespace scenes

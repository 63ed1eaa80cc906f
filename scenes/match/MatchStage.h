#pragma once
// The match rig that a city scene places at the origin, one template per game mode. It carries, around the
// court's hoop (see CourtStage.h):
//   BallLauncher, BallLauncherCPU      the two launchers, aimed at the hoop's Target and TargetCPU
//   PlayerStage, OpponentStage         each shooter's court stage with its facing helper; in the regular rig
//                                      its five racks (Rack1..Rack5, walking order) and TempBallsPool, around
//                                      the world its ring of stands (Stand1..Stand5) and BallPool
//   ShootingManager, ShootingManagerCPU   the two rack holders (the shared ball materials)
//   PlayerHolder, CPUHolder            where each side's character is spawned, with the side's bars component
//   CameraHolder                       the camera rig (arm, then "Main Camera"), mounted on the player
//   MatchBars                          a canvas with the power bar ("PowerBar") and both stamina bars
//                                      ("Stamina", "StaminaCPU"), each a frame with its animator, then "Back",
//                                      then the filled image "Fill"
// The player walks its row from the first rack, the opponent from the last, so the two never share a rack.
//
// A rack: child 0 "RackBody" holds child 0 "BallHolder" (the balls in taking order) and child 1 "Shelf" (where
// the balls rest); child 2 is the right-hand stand, child 5 the left-hand stand; children 1, 3 and 4 are the
// rack's frame and legs. A ball: child 0 "Model" holds child 0 "Mesh" (its renderer); a player's ball has its
// fire effect at child 1.

#include <functional>
#include <memory>
#include <string>

#include "scenes/match/CourtStage.h"

class BallLauncher;
class BallLauncherCPU;
class GameplayMode;
class PlayerControllerUI;
class PlayerControllerUICPU;

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace scenes {

inline const std::string kVsPlayerSceneTemplate = "VSPlayerScene/===== VS Player Scene =====";
inline const std::string kVsPlayerSceneAroundTheWorldTemplate = "VSPlayerScene/===== VS Player Scene ===== AroundTheWorld";
// The content names of the rig's animators.
inline const std::string kPowerBarArrowsController = "PowerBarArrows";
inline const std::string kStaminaBarController = "StaminaBar";

// What both rigs of a match share: the hoop, the launchers, the rack holders, the holders of the characters
// with their bars, the camera rig, the bars' canvas. The caller adds the stages and wires them in.
struct MatchRig {
  // The materials both sides' balls share (the equipped skin goes onto the player's for the match).
  struct BallLooks {
    std::shared_ptr<engine::Material> regular[2];
    std::shared_ptr<engine::Material> moneyball;
  };
  engine::GameObject* root = nullptr;
  engine::GameObject* hoop = nullptr;
  engine::GameObject* stages[2] = {nullptr, nullptr};
  BallLauncher* launcher = nullptr;
  BallLauncherCPU* launcherCPU = nullptr;
  PlayerControllerUI* playerBars = nullptr;
  PlayerControllerUICPU* opponentBars = nullptr;
  BallLooks looks;
};

// The rig's own kinds of the player's launcher and of the two bar components (the match's when unset).
struct MatchRigComponents {
  std::function<BallLauncher*(engine::GameObject&)> launcher;
  std::function<PlayerControllerUI*(engine::GameObject&)> playerBars;
  std::function<PlayerControllerUICPU*(engine::GameObject&)> opponentBars;
};

MatchRig BuildMatchRig(const std::string& name, engine::Transform* parent, const MatchRigComponents& components = {});
// A side's rack `rack` (0-based) at its place of the court layout, with the side's balls.
engine::GameObject* BuildMatchRack(engine::Transform* parent, CourtStageLayout::Side side, int rack,
                                   const MatchRig::BallLooks& looks);
// The side's stage for its launcher and its bars.
void WireMatchStage(MatchRig& rig, CourtStageLayout::Side side, GameplayMode* stage);

engine::GameObject* BuildVsPlayerScene(engine::Transform* parent);
engine::GameObject* BuildVsPlayerSceneAroundTheWorld(engine::Transform* parent);

// A side's match ball, as the racks and pools hold it: the sphere collider and the body on the side's ball
// layer, with the side's flight record (BallData or BallDataCPU). The rigs add its looks and its place.
engine::GameObject* BuildMatchBall(engine::Transform* parent, CourtStageLayout::Side side,
                                   const engine::Vector3& localPosition);

}  // namespace scenes

#pragma once
// The court's hoop and stands, read from content/match/CourtStage.json: one hoop that both sides shoot at, with
// the rim centre on the world's forward axis (the aim circle of the launchers is correct only there), and per
// side five racks on the arc around it. A rack's right-hand and left-hand stands are where its shooter stands;
// the ball leaves the shooter's hand at `release` from the stand (up, towards the hoop, to the hand's side).
//
// The hoop template ("CourtHoop") builds, under the given parent:
//   Hoop           at the rim centre
//     Rim          a ring collider on layer "Rim" with HoopCollision (the rim sounds)
//     AboveHoop, CheckScore, PotentialMiss   the tagged trigger zones the balls report against
//     Net          the net's cloth, with one sphere-collider pair per side (player 0, opponent 1)
//     Target, TargetCPU   each launcher's aim point, over the rim centre at the side's aim height
//   Floor          on layer "Floor"

#include <array>
#include <string>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

struct CourtStageLayout {
  struct Box {
    engine::Vector3 center{};
    engine::Vector3 size{};
  };
  struct Surface {
    float bounciness = 0.f;
    float friction = 0.6f;
  };
  struct Rack {
    engine::Vector3 position{};
    float yaw = 0.f;  // degrees about up; the rack faces the hoop
  };
  enum class Side { Player = 0, Opponent = 1 };
  static constexpr int kRacks = 5;

  engine::Vector3 hoopPosition{};
  float rimRadius = 0.f;
  float rimTube = 0.f;
  int rimSegments = 48;   // around the ring
  int tubeSegments = 8;   // around the tube
  Surface rim;
  Box aboveHoop, checkScore, potentialMiss;
  int netPairs = 2;
  // Per side: how far the launcher's aim point sits above the rim centre (below when negative). The player's
  // launcher lifts its point by 0.1 for the throw's computation; its point sits lower so that its balls cross
  // the rim where the opponent's do.
  std::array<float, 2> aimHeight{};
  float ballRadius = 0.12f;
  float ballMass = 0.6f;
  float ballSleepThreshold = 0.005f;
  Surface ball;
  engine::Vector3 floorSize{};
  Surface floor;
  float releaseUp = 0.f, releaseForward = 0.f, releaseSide = 0.f;
  engine::Vector3 rightStand{}, leftStand{};
  std::array<std::array<Rack, kRacks>, 2> racks{};
  // A rack's shelf and the balls on it, along the rack's own x axis.
  float shelfHeight = 0.9f;
  engine::Vector3 shelfSize{1.3f, 0.05f, 0.35f};
  float ballSpacing = 0.23f;
  int ballsPerRack = 5;
  // Per side: where shot balls wait for their rack's refill (they drop there when their flight ends).
  std::array<engine::Vector3, 2> tempBallsPool{};
  // Around the world: the shelf of each side's ball pool and its size.
  std::array<engine::Vector3, 2> ballPool{};
  int poolBalls = 5;
  // The match camera behind the player's shooter.
  float cameraHeight = 0.6f;
  float cameraDistance = -4.2f;

  // The content's layout (read once; a missing or damaged file is an error line and leaves the defaults).
  static const CourtStageLayout& Get();
  static CourtStageLayout FromJsonText(const std::string& text);

  // A stand by rack (0-based, walking order) and hand.
  engine::Vector3 StandPosition(Side side, int rack, bool leftHanded) const;
  // Where the ball leaves the hand of a shooter at that stand, facing the hoop.
  engine::Vector3 ReleasePoint(Side side, int rack, bool leftHanded) const;
};

inline const std::string kCourtHoopTemplate = "CourtHoop";

// Builds the hoop and the floor under the parent (see above); returns the hoop holder.
engine::GameObject* BuildCourtHoop(engine::Transform* parent);

}  // namespace scenes

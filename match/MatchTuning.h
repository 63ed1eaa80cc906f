#pragma once
// The match's tuning numbers, read from content/match/MatchTuning.json: how the launchers shape each kind of
// throw, the camera's fixed spots, the forfeit score, how the result stages the two characters, and the
// director's and the result screen's delays.
//
// A throw's arc peaks at `height` plus a draw in [from, to]; its aim lands on a circle of `radius` around the rim
// centre, at the approach angle plus a whole-degree draw in [-angleSpread, angleSpread].

#include <array>
#include <string>

#include "platform/engine/Math.h"

struct MatchTuning {
  struct Arc {
    float height = 0.f;
    float from = 0.f;
    float to = 0.f;
  };
  struct Circle {
    float radius = 0.f;
    int angleSpread = 0;
  };
  struct Throw {
    Arc arc;
    Circle aim;
  };
  struct Launch {
    Throw airBallShort, airBallLong, brick;
    float perfectArcAbove = 0.f;  // over the ball's own height
    // The player's launcher: a release at or above `highArcFrom` of the bar gets `highArc`, others `arc`.
    float playerPerfectRadius = 0.f;
    float playerHighArcFrom = 0.f;
    Arc playerHighArc, playerArc;
    Circle playerHit, playerMiss;
    float opponentPerfectRadius = 0.f;
    Throw opponentHit, opponentMiss;
    // At its wide stand the opponent aims between `from` and `to` degrees off its approach, to either side,
    // whatever spread the throw asks for.
    int opponentWideStand = 0;
    int opponentWideFrom = 0, opponentWideTo = 0;
  };
  struct Stand {
    engine::Vector3 position{};
    float yaw = 0.f;  // degrees about up
  };
  struct Result {
    Stand player, opponent;
    float characterScale = 0.f;
    float summaryDelay = 0.f;  // after the later side is done
    float continueAfterCoins = 0.f;
    float transitionSoundDelay = 0.f;
  };
  struct Countdown {
    float takeBall = 0.f;       // after the balls are handed out
    float skillsStart = 0.f;    // after the development skills panel starts the match
    float show = 0.f;           // before the first number
    float number = 0.f;         // each number
    float go = 0.f;
    float departing = 0.f;
    float resume = 0.f;         // after a pause, in real time
    float transparent = 0.f;    // the opponent's fade
  };

  Launch launch;
  std::array<engine::Vector3, 5> cameraSpots{};
  int forfeitScore = 0;  // what the side that did not give up is given
  Result result;
  Countdown countdown;

  // The content's tuning (read once; a missing or damaged file is an error line and leaves zeros).
  static const MatchTuning& Get();
  static MatchTuning FromJsonText(const std::string& text);
};

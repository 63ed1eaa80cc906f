#pragma once
// The outcome of one shot, decided before the ball flies. A plain integer shared by both launchers and the
// opponent's decision objects:
//   100  perfect hit            -1  brick (hard off the rim)
//     0  plain miss             -2  air ball (touches nothing)
//   any other positive value: on the opponent's side a clean hit (its decision gives 1); on the player's side the
//   chance in percent of a band (10, 20 ... 90), which that band's shuffle bag turns into a hit or a plain miss.

using ShotValue = int;

namespace ShotValues {
inline constexpr ShotValue Perfect = 100;
inline constexpr ShotValue Brick = -1;
inline constexpr ShotValue AirBall = -2;
inline constexpr ShotValue Miss = 0;

// A band chance that has a shuffle bag: a multiple of 10 from 10 to 90.
constexpr bool IsBand(ShotValue value) { return value >= 10 && value <= 90 && value % 10 == 0; }
// A value the accuracy table may hold: an air ball, a brick, a band chance or a perfect (the band of releases
// at the top of the bar that always makes a perfect shot).
constexpr bool IsTableValue(ShotValue value) {
  return value == AirBall || value == Brick || value == Perfect || IsBand(value);
}

// The opponent's decided hit from a roll of 1 to 100: perfect when the roll is within the perfect chance.
constexpr ShotValue HitFromRoll(int roll, int perfectChance) { return roll <= perfectChance ? Perfect : 1; }
// The opponent's decided miss from a roll of 1 to 100. The smaller of the two chances is tested first, the
// larger second on the same roll, so the larger kind gets the difference of the two; equal chances give air
// balls and plain misses only.
constexpr ShotValue MissFromRoll(int roll, int brickChance, int airBallChance) {
  if (brickChance < airBallChance) {
    if (roll <= brickChance) return Brick;
    if (roll <= airBallChance) return AirBall;
    return Miss;
  }
  if (roll <= airBallChance) return AirBall;
  if (roll <= brickChance) return Brick;
  return Miss;
}
}  // namespace ShotValues

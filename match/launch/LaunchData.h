#pragma once
// One throw: the velocity that carries the ball from its release to the aim point over the chosen apex, and
// how long the flight to the aim point takes.

#include "platform/engine/Math.h"

struct LaunchData {
  engine::Vector3 initialVelocity{};
  float timeToTarget = 0.f;
};

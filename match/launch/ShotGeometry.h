#pragma once
// The aiming and throwing arithmetic both launchers share.

#include "match/launch/LaunchData.h"
#include "platform/engine/Math.h"

namespace ShotGeometry {

// The ballistic throw from the ball's position to the aim point whose apex lies `apexAboveBall` above the
// ball, under the gravity g (negative: downwards): the horizontal distance over the time up plus the time down,
// and the vertical speed that reaches the apex.
LaunchData CalculateLaunchData(const engine::Vector3& ball, const engine::Vector3& aim, float apexAboveBall, float gravity);

// The angle, in degrees about the world's up axis, of the approach from the stand to the rim centre, measured
// from the rim centre's own direction on the ground. With the rim centre on the world's forward axis it is the
// approach's yaw.
float ApproachAngle(const engine::Vector3& rimCentre, const engine::Vector3& stand);

// The point at `angleDegrees` on the circle of the radius around the rim centre, at the given height.
engine::Vector3 PointOnCircle(const engine::Vector3& rimCentre, float radius, float angleDegrees, float height);

}  // namespace ShotGeometry

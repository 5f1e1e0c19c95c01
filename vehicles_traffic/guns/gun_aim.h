#pragma once
// The aiming arithmetic the vehicle guns share: angles in degrees, directions in the frame
// of the vehicle (or turret) that carries the gun.
#include "core/game.h"

namespace game::gun_aim {

// The distance of `point` from the infinite line through lineStart and lineEnd:
// |point - lineStart| x sin of the angle between the line and (point - lineStart).
// 0 when the line has no length or the point lies on its start.
float FindDistanceFromPointToLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd);

// The yaw, in degrees within -180..180, of the turn about world up that takes `from` onto
// `to` (both flattened onto the ground plane); positive turns to the right. 0 when either
// has no horizontal length.
float RelativeYaw(const Vector3& from, const Vector3& to);

// A unit shot direction held within a cone in the frame of `carrier`: never backward (its
// forward part is made positive), its yaw (left-right) within +-maxYawDegrees and its pitch
// (up-down) within +-maxPitchDegrees, turned back into world space. A zero or non-finite
// direction gives the carrier's forward.
Vector3 ClampShotDirection(const Transform& carrier, const Vector3& worldDirection, float maxYawDegrees,
                           float maxPitchDegrees);

// A barrel's local pitch (an Euler x angle in 0..360, positive pointing down) held within
// maxDownDegrees below and maxUpDegrees above the turret, returned in -180..180.
float ClampBarrelPitch(float localPitchDegrees, float maxDownDegrees, float maxUpDegrees);

// Whether `shootingDirection` lies in the walking machine's permitted arc: true when the
// limits are off; otherwise dot(forward, u) <= -0.2 and asin(cross(u, forward).y) in degrees
// within +-permittedAngle, u the normalised direction. A zero direction is never permitted
// under limits.
bool DirectionPermitted(bool limited, const Vector3& forward, const Vector3& shootingDirection, float permittedAngle);

} // namespace game::gun_aim

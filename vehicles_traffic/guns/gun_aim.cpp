/*
 * Turns directions into angles, limits them and turns them back, without keeping any state.
 * Degenerate input is caught before the trigonometry, so a zero vector gives a defined result
 * instead of NaN. The functions are independent of each other, and limits are passed in by the
 * caller.
 */
#include "vehicles_traffic/guns/gun_aim.h"

#include <algorithm>
#include <cmath>

namespace game::gun_aim {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

float FindDistanceFromPointToLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd) {
    const Vector3 line = lineEnd - lineStart;
    const Vector3 toPoint = point - lineStart;
    const float length = toPoint.magnitude();
    if (line.sqrMagnitude() <= 0.0f || length <= 0.0f) return 0.0f;
    // For a line along x from the origin and the point (3, 4, 0), the length is 5 and the angle
    // about 53.13 degrees, giving 5 x 0.8 = 4. A point behind the start works too, as the sine
    // stays positive up to 180 degrees.
    const float angle = Vector3::Angle(line, toPoint) * Mathf::Deg2Rad;
    return length * std::sin(angle);
}

float RelativeYaw(const Vector3& from, const Vector3& to) {
    const Vector3 a(from.x, 0.0f, from.z);
    const Vector3 b(to.x, 0.0f, to.z);
    if (a.sqrMagnitude() <= 0.0f || b.sqrMagnitude() <= 0.0f) return 0.0f;
    float yaw = Vector3::SignedAngle(a, b, Vector3::up);
    if (yaw > 180.0f) yaw -= 360.0f;
    if (yaw < -180.0f) yaw += 360.0f;
    return yaw;
}

Vector3 ClampShotDirection(const Transform& carrier, const Vector3& worldDirection, float maxYawDegrees,
                           float maxPitchDegrees) {
    if (!Finite(worldDirection) || worldDirection.sqrMagnitude() <= 0.0f) return carrier.forward();
    Vector3 local = carrier.InverseTransformDirection(worldDirection).normalized();
    // Mirrors a rear direction to the front: a yaw of 150 degrees becomes 30, which a limit of 10
    // then cuts to 10.
    local.z = std::fabs(local.z);   // shots never go backward
    const float flat = std::sqrt(local.x * local.x + local.z * local.z);
    float yaw = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    float pitch = std::atan2(local.y, flat) * Mathf::Rad2Deg;
    // The absolute values keep the lower bound below the upper one, which std::clamp requires,
    // even for a negative limit.
    yaw = std::clamp(yaw, -std::fabs(maxYawDegrees), std::fabs(maxYawDegrees));
    pitch = std::clamp(pitch, -std::fabs(maxPitchDegrees), std::fabs(maxPitchDegrees));
    const float y = yaw * Mathf::Deg2Rad, p = pitch * Mathf::Deg2Rad;
    const Vector3 clamped(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y));
    return carrier.TransformDirection(clamped).normalized();
}

float ClampBarrelPitch(float localPitchDegrees, float maxDownDegrees, float maxUpDegrees) {
    if (!std::isfinite(localPitchDegrees)) return 0.0f;
    // fmod keeps the sign, so -10 stays -10 and becomes 350 below. That lies above 180 and reads
    // as 10 degrees up; with maxUpDegrees 5 the result is -5.
    float x = std::fmod(localPitchDegrees, 360.0f);
    if (x < 0.0f) x += 360.0f;
    if (x <= 180.0f) return std::clamp(x, -maxDownDegrees, maxDownDegrees);
    return std::clamp(x - 360.0f, -maxUpDegrees, maxUpDegrees);
}

bool DirectionPermitted(bool limited, const Vector3& forward, const Vector3& shootingDirection, float permittedAngle) {
    if (!limited) return true;
    if (!Finite(shootingDirection) || shootingDirection.sqrMagnitude() <= 0.0f) return false;
    const Vector3 u = shootingDirection.normalized();
    // The arc lies opposite `forward`: a direction less than about 101.5 degrees away from it is
    // refused.
    if (Vector3::Dot(forward, u) > -0.2f) return false;
    // Rounding can push the value just past 1, where asin gives NaN. With forward (0, 0, 1) and u
    // (0.5, 0, -0.866) the value is -0.5, or -30 degrees: permitted at 45, refused at 20.
    const float side = std::clamp(Vector3::Cross(u, forward).y, -1.0f, 1.0f);
    const float degrees = std::asin(side) * 57.29578f;
    return degrees >= -static_cast<float>(permittedAngle) && degrees <= permittedAngle;
}

} // namespace game::gun_aim

/*
 * Gathers stateless helpers for angles, ranges, damped motion and planes. ToSpherical and
 * ToCartesian undo each other for directions of length 1, with rotX the heading from +z toward +x
 * and rotZ the elevation, both in radians. SmoothDamp keeps its speed in the caller's variable,
 * which therefore has to persist between steps. GetNearPlanePoints finds each corner as the point
 * where three frustum planes meet.
 */
#include "camera_input/math/math.h"

#include "platform/render/geometry_utility.h"

namespace game {

// The length is lost: (0, 1, 1) and (0, 2, 2) both give rotX 0 and rotZ PI / 4.
void Math::ToSpherical(const Vector3& dir, float& rotX, float& rotZ) {
    rotX = Mathf::Atan2(dir.x, dir.z);
    rotZ = Mathf::Atan2(dir.y, Mathf::Sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, Vector3& dir) {
    const float cosZ = Mathf::Cos(rotZ);
    dir = Vector3(cosZ * Mathf::Sin(rotX), Mathf::Sin(rotZ), cosZ * Mathf::Cos(rotX));
}

Vector3 Math::VectorXZ(const Vector3& v) { return Vector3(v.x, 0.0f, v.z).normalized(); }

// Rebuilding the rotation from its forward direction alone drops the roll and keeps heading and
// pitch.
void Math::CorrectRotationUp(Quaternion& rot) { rot = Quaternion::LookRotation(rot * Vector3::forward, Vector3::up); }

float Math::ExpN(float x, float n) { return Mathf::Exp(n * Mathf::Log(x)); }

// An empty or reversed range gives 1, which also avoids a division by zero. For 15 in 10 to 30 the
// result is 5 / 20 = 0.25.
float Math::NormalizeValueInRange(float a, float min, float max) {
    if (max > min) return (Mathf::Clamp(a, min, max) - min) / (max - min);
    return 1.0f;
}

float Math::DeNormalizeValueInRange(float a, float min, float max) { return min + (max - min) * Mathf::Clamp01(a); }

// At most one turn is corrected, so the angle must lie within -3 PI to 3 PI on entry; 1.5 PI
// becomes -0.5 PI.
void Math::ToPIRange(float& angle) {
    if (angle < -Mathf::PI) angle += Mathf::PI * 2.0f;
    if (angle > Mathf::PI) angle -= Mathf::PI * 2.0f;
}

// The bound stops the step at the target: 9 toward 10 with a step of 4 gives 10.
float Math::ConvergeToValue(float target, float val, float timeRel, float speedPerSec) {
    const float step = timeRel * speedPerSec;
    if (val > target) return Mathf::Max(val - step, target);
    return Mathf::Min(val + step, target);
}

float Math::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The polynomial approximates exp(-x) and stays between 0 and 1 for any step that is not
    // negative.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Capping the distance caps the speed. target then becomes a nearer goal, so originalTarget is
    // kept for the overshoot test.
    const float change = Mathf::Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the goal: a step that would cross it lands on it and stops.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

std::array<Vector3, 4> Math::GetNearPlanePoints(const Camera& camera) {
    // Planes: left, right, bottom, top, near, far.
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(camera);
    const Plane& left = planes[0];
    const Plane& right = planes[1];
    const Plane& bottom = planes[2];
    const Plane& top = planes[3];
    const Plane& nearPlane = planes[4];
    // The corners go around the rectangle: bottom left, top left, top right, bottom right.
    return {Intersection3Planes(nearPlane, left, bottom), Intersection3Planes(nearPlane, left, top),
            Intersection3Planes(nearPlane, right, top), Intersection3Planes(nearPlane, right, bottom)};
}

Vector3 Math::Intersection3Planes(const Plane& p0, const Plane& p1, const Plane& p2) {
    // Points satisfy Dot(n, p) + d == 0 on every plane.
    const Vector3 c12 = Vector3::Cross(p1.normal, p2.normal);
    const float det = Vector3::Dot(p0.normal, c12);
    // With a zero determinant the planes share no single point, and the division below would fail.
    if (det == 0.0f) return Vector3::zero;
    const Vector3 sum = -p0.distance * c12 - p1.distance * Vector3::Cross(p2.normal, p0.normal) -
                        p2.distance * Vector3::Cross(p0.normal, p1.normal);
    return sum / det;
}

} // namespace game

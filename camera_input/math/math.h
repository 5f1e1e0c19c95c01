#pragma once
#include <array>
#include <utility>

#include "core/game.h"

namespace platform {
class Camera;
}

namespace game {

// Angles, directions and ranges shared by the camera code. Angles are in radians.
// Yaw x and pitch y give the direction (cos y * sin x, sin y, cos y * cos x): yaw 0 looks
// along +z, positive pitch looks up.
class Math {
public:
    // rotX: the heading around the vertical axis (0 along +z); rotZ: the elevation.
    static void ToSpherical(const Vector3& dir, float& rotX, float& rotZ);
    // The unit direction of a heading and an elevation; the inverse of ToSpherical.
    static void ToCartesian(float rotX, float rotZ, Vector3& dir);
    // (v.x, 0, v.z) scaled to unit length; zero when v.x and v.z are both 0.
    static Vector3 VectorXZ(const Vector3& v);
    // Removes any roll: the rotation looking along rot's forward with world up.
    static void CorrectRotationUp(Quaternion& rot);

    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }
    // x^n for x > 0, as exp(n * ln x).
    static float ExpN(float x, float n);
    // Where a lies between min and max, 0..1; 1 when the range is empty.
    static float NormalizeValueInRange(float a, float min, float max);
    static float DeNormalizeValueInRange(float a, float min, float max);
    static bool IsInRange(float a, float min, float max) { return min <= a && a <= max; }
    // One correction each way into -pi..pi (not a full wrap).
    static void ToPIRange(float& angle);
    static float Sqr(float x) { return x * x; }
    // val moved toward target by timeRel * speedPerSec, never past it.
    static float ConvergeToValue(float target, float val, float timeRel, float speedPerSec);
    // Critically damped approach of current toward target (no overshoot; smooth time
    // floored at 0.0001; the change limited to maxSpeed * smoothTime).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // The corners where the camera's near clipping plane meets its side planes, as seen
    // through the camera: bottom left, top left, top right, bottom right.
    static std::array<Vector3, 4> GetNearPlanePoints(const Camera& camera);
    // The point where three planes meet (zero when two of them are parallel).
    static Vector3 Intersection3Planes(const Plane& p0, const Plane& p1, const Plane& p2);
};

} // namespace game

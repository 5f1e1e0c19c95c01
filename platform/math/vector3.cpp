/*
 * Float 3D vector math that is too long to keep inline: angles, interpolation, stepping,
 * projection and orthonormal bases. The methods keep no state between calls; SmoothDamp and
 * OrthoNormalize hand results back through their reference parameters. To turn a direction, the
 * code finds a perpendicular axis, rotates a unit vector about it and then scales to the wanted
 * length. Near-zero, parallel and opposite inputs take their own branches, because they give no
 * usable length or axis to divide by or rotate about.
 */
#include "platform/math/vector3.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "platform/math/math_detail.h"

namespace platform {

float Vector3::operator[](int index) const {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

// Returns a reference to the component itself, so v[1] = 5 writes y.
float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

// Two decimals are for display, so close values can print the same; operator<< below uses the
// stream's own precision instead.
std::string Vector3::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return buffer;
}

Vector3 Vector3::Normalize(const Vector3& v) {
    const float mag = v.magnitude();
    // The test guards the division, and a NaN magnitude also fails it and yields zero.
    if (mag > kEpsilon) return v / mag;
    return zero;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Multiplying the squared lengths first needs one square root instead of two.
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the ratio just past 1 or -1, where the arccosine has no real result, hence
    // the clamp.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

// The cross product points to one side of the plane of both vectors, and its dot with axis picks
// the sign. From forward to right about up, the cross is (0, 1, 0), giving +90; swapping from and
// to gives -90.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float aMag = a.magnitude();
    const float bMag = b.magnitude();
    // A vector this short has no reliable direction, so the blend is a straight line.
    if (aMag < kEpsilon || bMag < kEpsilon) return LerpUnclamped(a, b, t);

    const float length = Mathf::LerpUnclamped(aMag, bMag, t);
    const float dot = Dot(a, b) / (aMag * bMag);
    // Nearly parallel vectors, within about 0.26 degrees, have a cross product too small for a
    // steady axis, and a straight blend is almost the same there.
    if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);

    const Vector3 aUnit = a / aMag;
    if (dot < -1.0f + kEpsilon) {
        // Opposite: any great circle through both will do.
        const Vector3 axis = math_detail::AnyPerpendicular(aUnit);
        return math_detail::RotateAboutAxis(aUnit, axis, Mathf::PI * t) * length;
    }
    const Vector3 axis = Normalize(Cross(a, b));
    const float angle = Mathf::Acos(dot) * t;
    return math_detail::RotateAboutAxis(aUnit, axis, angle) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The zero test also prevents 0/0 below. A negative step skips the distance test and moves
    // away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float dist = Mathf::Sqrt(sqrDist);
    // From the origin towards (3, 4, 0) with a step of 2, dist is 5 and the result is (1.2, 1.6,
    // 0).
    return current + delta / dist * maxDistanceDelta;
}

namespace {

// Length moved from `from` towards `to` by at most maxDelta.
float ClampedMove(float from, float to, float maxDelta) {
    // From 2 to 5 with maxDelta 1 gives 3; from 5 to 2 gives 4.
    const float delta = to - from;
    if (delta > 0.0f) return from + Mathf::Min(delta, maxDelta);
    return from - Mathf::Min(-delta, maxDelta);
}

} // namespace

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentMag = current.magnitude();
    const float targetMag = target.magnitude();
    if (currentMag > kEpsilon && targetMag > kEpsilon) {
        const Vector3 currentUnit = current / currentMag;
        const Vector3 targetUnit = target / targetMag;
        const float dot = Dot(currentUnit, targetUnit);
        if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

        const float length = ClampedMove(currentMag, targetMag, maxMagnitudeDelta);
        if (dot < -1.0f + kEpsilon) {
            const Vector3 axis = math_detail::AnyPerpendicular(currentUnit);
            return math_detail::RotateAboutAxis(currentUnit, axis, maxRadiansDelta) * length;
        }
        const float angle = Mathf::Acos(dot);
        // Crossing unit vectors keeps the length equal to the sine of the angle, which the two dot
        // tests above hold well over kEpsilon, so Normalize does not return zero here.
        const Vector3 axis = Normalize(Cross(currentUnit, targetUnit));
        // Taking the smaller angle stops the turn at target's direction.
        return math_detail::RotateAboutAxis(currentUnit, axis, Mathf::Min(maxRadiansDelta, angle)) * length;
    }
    return MoveTowards(current, target, maxMagnitudeDelta);
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6/4 of it, (3, 0, 0).
    return onNormal * Dot(v, onNormal) / sqrMag;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * Dot(v, planeNormal) / sqrMag;
}

// inNormal must be a unit vector, since its length enters the result squared. (1, -1, 0) against
// (0, 1, 0) has factor 2 and gives (1, 1, 0).
Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return factor * inNormal + inDirection;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    // Comparing squares leaves the square root to vectors that need shortening.
    if (sqrMag > maxLength * maxLength) {
        const float mag = Mathf::Sqrt(sqrMag);
        return v / mag * maxLength;
    }
    return v;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The floor keeps the division for omega finite.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    // Saved before target is replaced below, because the overshoot test needs the real goal.
    const Vector3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.sqrMagnitude();
    // An infinite maxSpeed makes this test false, so nothing is limited.
    if (sqrMag > maxChange * maxChange) change = change / Mathf::Sqrt(sqrMag) * maxChange;
    target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // temp must be computed from the old velocity before this line overwrites it.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Never pass the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    const float normalMag = normal.magnitude();
    normal = normalMag > kEpsilon ? normal / normalMag : right;

    // normal must already be a unit vector here, or the subtraction would leave part of it in
    // tangent.
    tangent -= Dot(normal, tangent) * normal;
    const float tangentMag = tangent.magnitude();
    tangent = tangentMag < kEpsilon ? math_detail::AnyPerpendicular(normal) : tangent / tangentMag;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // Removes both components at once, which works because the call above left normal and tangent
    // unit length and perpendicular.
    binormal -= Dot(normal, binormal) * normal + Dot(tangent, binormal) * tangent;
    const float binormalMag = binormal.magnitude();
    binormal = binormalMag < kEpsilon ? Cross(normal, tangent) : binormal / binormalMag;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace platform

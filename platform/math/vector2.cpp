/*
 * Implements the Vector2 operations that need a guard, a square root or text formatting. Very
 * short vectors are caught before a division, so Normalize returns zero and Angle returns 0.
 * SmoothDamp also reads and rewrites the caller's currentVelocity, which has to be carried from
 * one call to the next.
 */
#include "platform/math/vector2.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace platform {

float Vector2::operator[](int index) const {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2 index!");
    }
}

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2 index!");
    }
}

std::string Vector2::ToString() const {
    char buffer[96];
    // Two floats of the largest magnitude take 90 characters in this format, so 96 bytes hold any
    // finite pair.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

Vector2 Vector2::Normalize(const Vector2& v) {
    const float mag = v.magnitude();
    if (mag > kEpsilon) return v / mag;
    return zero;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where an arc cosine is
    // undefined.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The zero test prevents a division by zero below. A negative step skips the arrival test and
    // moves away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float dist = Mathf::Sqrt(sqrDist);
    return current + delta / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        const float mag = Mathf::Sqrt(sqrMag);
        return v / mag * maxLength;
    }
    return v;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Expects a unit normal: (1, -1) against (0, 1) gives factor 2 and the result (1, 1).
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return factor * inNormal + inDirection;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 0.5 and deltaTime 0.1 give x 0.4 and
    // decay about 0.670.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector2 change = current - target;
    const Vector2 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.sqrMagnitude();
    // Limiting the remaining distance limits the speed. The target is then moved to match, which
    // is why originalTarget is kept for the overshoot test.
    if (sqrMag > maxChange * maxChange) change = change / Mathf::Sqrt(sqrMag) * maxChange;
    target = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // Never pass the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }

} // namespace platform

#pragma once
#include <iosfwd>

#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace platform {

// The plane of points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint, facing inNormal.
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    // With the given distance term (the plane lies at -d along the normal).
    Plane(const Vector3& inNormal, float d);
    // Through three points, facing the side from which a, b, c run clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    Plane flipped() const;
    void Flip();
    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);
    void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }

    // Signed distance, positive on the side the normal faces.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    // True on the side the normal faces.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const;
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // Distance along the ray to the plane in `enter`. False when the ray runs parallel
    // (enter = 0) or hits behind its origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const;

    static Plane Translate(const Plane& plane, const Vector3& translation);
};

std::ostream& operator<<(std::ostream& os, const Plane& p);

} // namespace platform

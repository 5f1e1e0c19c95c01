/*
 * Builds planes from a normal and a point, a normal and a distance term, or three points, and
 * answers side, projection and ray queries. Normals are normalised before the distance is derived,
 * because the queries read a dot product with the normal as a true length.
 */
#include "platform/math/plane.h"

#include <ostream>

#include "platform/math/mathf.h"

namespace platform {

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }

Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

Plane Plane::flipped() const {
    Plane p;
    p.normal = -normal;
    p.distance = -distance;
    return p;
}

void Plane::Flip() { *this = flipped(); }

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    normal = inNormal.normalized();
    // Must follow the normalisation: normal (0, 2, 0) through (0, 3, 0) gives distance -3, not -6.
    distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    normal = Vector3::Cross(b - a, c - a).normalized();
    distance = -Vector3::Dot(normal, a);
}

bool Plane::SameSide(const Vector3& a, const Vector3& b) const {
    const float da = GetDistanceToPoint(a);
    const float db = GetDistanceToPoint(b);
    // Points exactly on the plane count as behind it, matching GetSide.
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    // Against zero the tolerance shrinks to eight denormals, so practically only an exact zero is
    // parallel; grazing rays go on and yield a very large distance.
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

Plane Plane::Translate(const Plane& plane, const Vector3& translation) {
    Plane p = plane;
    p.Translate(translation);
    return p;
}

std::ostream& operator<<(std::ostream& os, const Plane& p) {
    return os << "(normal:" << p.normal << ", distance:" << p.distance << ')';
}

} // namespace platform

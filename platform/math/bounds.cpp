/*
 * Answers containment, overlap, growth, nearest-point and ray queries for an axis-aligned box. The
 * corners are derived from center and extents on each call, and growth writes back through
 * SetMinMax or straight to the extents. Encapsulating a box goes through the point overload, and
 * SqrDistance through ClosestPoint.
 */
#include "platform/math/bounds.h"

#include <ostream>

#include "platform/math/mathf.h"

namespace platform {

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, as a box that holds both holds everything between them.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount) {
    const float half = amount * 0.5f;
    extents += Vector3{half, half, half};
}

void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter range with each axis' [min, max] slab.
    float tEnter = Mathf::NegativeInfinity;
    float tExit = Mathf::Infinity;
    const Vector3 lo = min();
    const Vector3 hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // A ray parallel to this axis never crosses its faces, so the division by d is avoided: it
        // either misses outright or the axis puts no limit on the range.
        if (Mathf::Abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // With a negative d the max face is met first; swapping keeps t0 as the entry.
        if (t0 > t1) {
            const float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        // The range is the overlap of all slabs: 1..3 and 2..5 leave 2..3, a hit, while 1..3 and
        // 4..5 leave nothing.
        tEnter = Mathf::Max(tEnter, t0);
        tExit = Mathf::Min(tExit, t1);
    }
    // Only a negative exit puts the box behind the ray; a negative entry alone means the origin is
    // inside.
    if (tEnter > tExit || tExit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    // A zero direction never enters any slab: report the origin itself.
    distance = tEnter == Mathf::NegativeInfinity ? 0.0f : tEnter;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

} // namespace platform

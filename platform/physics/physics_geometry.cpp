/*
 * Answers geometric questions about single collider shapes in plain math: world bounds, nearest
 * point and ray entry. Place turns a shape description plus a transform into a PlacedShape, a
 * world-space snapshot in which scale is already folded into half extents, radius, segment length
 * or the mesh matrix. ShapeBounds, ShapeClosestPoint and ShapeRaycast then switch on its kind and
 * need no collider or transform. Mesh shapes go through ForEachTriangle, which feeds world-space
 * corners to the triangle helpers. No state is kept between calls, so a snapshot must be placed
 * again after the object moves.
 */
#include "platform/physics/physics_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/object/transform.h"

namespace platform::physics_detail {

namespace {

// 0 is x, 2 is z and any other value falls back to y. Place picks its capsule scale factors by the
// same rule, so the two must change together.
Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::right : axis == 2 ? Vector3::forward : Vector3::up;
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Projects p on the segment and clamps the fraction to its ends. With a = 0, b = 4 and p = 6 along
// one axis, t is 24 / 16 = 1.5, clamped to 1, which gives b.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A capsule squashed to a sphere has both ends in one place; returning here avoids dividing by
    // zero.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Entry distance of a ray into a sphere (origin outside).
bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float& t) {
    const Vector3 m = origin - center;
    // The quadratic's leading term is left out, so dir must have unit length. From 5 units in
    // front of the centre with radius 1: b = -5, c = 24, disc = 1 and t = 5 - 1 = 4.
    const float b = Vector3::Dot(m, dir);
    const float c = m.sqrMagnitude() - radius * radius;
    // The origin is outside and the ray points away from the centre, so the sphere cannot be
    // ahead.
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

} // namespace

Vector3 PlacedShape::CapsuleAxis() const { return rotation * AxisVector(axis); }

PlacedShape Place(const ColliderShape& shape, const Vector3& position, const Quaternion& rotation,
                  const Vector3& lossyScale) {
    PlacedShape out;
    out.kind = shape.kind;
    out.rotation = rotation;
    // Sizes use the scale without its sign, while the centre offset below keeps the sign, so a
    // mirrored object moves its shape to the other side without getting negative extents.
    const Vector3 s = Abs(lossyScale);
    out.position = position + rotation * Vector3::Scale(shape.center, lossyScale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            out.halfExtents = Abs(Vector3::Scale(shape.size, s)) * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5
            // with scale (1, 2, 3) becomes 1.5.
            out.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Kind::Capsule: {
            const int a = shape.direction;
            const float along = a == 0 ? s.x : a == 2 ? s.z : s.y;
            // The radius follows the larger of the two scales across the axis, and the length
            // follows the scale along it.
            const float across = a == 0 ? std::max(s.y, s.z) : a == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
            out.axis = a;
            out.radius = std::fabs(shape.radius) * across;
            // The height includes both caps, so the radius comes off each half. Height 2 and
            // radius 0.5 at scale 1 give 1 - 0.5 = 0.5. If x is scaled by 2 on a y capsule, the
            // radius becomes 1 and the segment 0; the clamp keeps a wide capsule from getting a
            // negative length.
            out.halfSegment = std::max(0.0f, std::fabs(shape.height) * along * 0.5f - out.radius);
            break;
        }
        case ColliderShape::Kind::Mesh:
            out.mesh = shape.mesh.get();
            out.convex = shape.convex;
            // Replaces the position computed above, because the shape's centre plays no part for a
            // mesh: the matrix alone places its vertices.
            out.position = position;
            out.meshToWorld = Matrix4x4::TRS(position, rotation, lossyScale);
            break;
        case ColliderShape::Kind::None:
            out.position = position;
            break;
    }
    return out;
}

PlacedShape Place(const Collider& collider) {
    const Transform* t = collider.transform();
    return Place(collider.DescribeShape(), t->position(), t->rotation(), t->lossyScale());
}

Bounds ShapeBounds(const PlacedShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 x = shape.rotation * Vector3(shape.halfExtents.x, 0, 0);
            const Vector3 y = shape.rotation * Vector3(0, shape.halfExtents.y, 0);
            const Vector3 z = shape.rotation * Vector3(0, 0, shape.halfExtents.z);
            Bounds b;
            b.center = shape.position;
            // Each rotated half axis adds its absolute reach on every world axis. Half extents of
            // 1 turned 45 degrees about z reach 0.707 + 0.707 = 1.414 in x and y, and still 1 in
            // z.
            b.extents = Abs(x) + Abs(y) + Abs(z);
            return b;
        }
        case ColliderShape::Kind::Sphere: {
            Bounds b;
            b.center = shape.position;
            b.extents = Vector3::one * shape.radius;
            return b;
        }
        case ColliderShape::Kind::Capsule: {
            Bounds b;
            b.center = shape.position;
            // The box around the core segment, grown by the radius on all sides, holds both caps
            // at any rotation.
            b.extents = Abs(shape.CapsuleAxis() * shape.halfSegment) + Vector3::one * shape.radius;
            return b;
        }
        case ColliderShape::Kind::Mesh: {
            Bounds b;
            b.center = shape.position;
            if (!shape.mesh || shape.mesh->vertices.empty()) return b;
            // Starting from a real vertex rather than zero keeps the world origin out of the box
            // when the mesh lies far from it.
            Vector3 lo = shape.meshToWorld.MultiplyPoint3x4(shape.mesh->vertices.front());
            Vector3 hi = lo;
            for (const Vector3& v : shape.mesh->vertices) {
                const Vector3 w = shape.meshToWorld.MultiplyPoint3x4(v);
                lo = Vector3::Min(lo, w);
                hi = Vector3::Max(hi, w);
            }
            b.SetMinMax(lo, hi);
            return b;
        }
        case ColliderShape::Kind::None: break;
    }
    Bounds b;
    b.center = shape.position;
    return b;
}

// Tests the corners and edges in turn and reaches the face formula only when none of them claims
// the point. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.5,-1,0): d1 = 0.5, d3 = -0.5 and
// vc = -1, so edge ab answers with a + ab * 0.5 = (0.5,0,0).
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Voronoi regions of the triangle (vertices, edges, face).
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc, vb and va are unnormalised barycentric weights of c, b and a; one at or below zero puts
    // the point on the outer side of the opposite edge. Here d1 - d3 equals the squared length of
    // ab, so the quotient is the fraction along that edge.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Solves for the barycentric coordinates u and v and the distance t, leaving as soon as one is out
// of range. With a = (0,0,0), b = (0,1,0), c = (1,0,0), origin (0.25,0.25,-2) and direction
// (0,0,1): facing is -1, det 1, u and v 0.25, t 2 and the normal (0,0,-1).
bool RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b,
                 const Vector3& c, bool hitBackfaces, float& t, Vector3& normal) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 front = Vector3::Cross(e1, e2);   // front normal for clockwise winding
    const float facing = Vector3::Dot(direction, front);
    if (facing >= 0.0f && !hitBackfaces) return false;
    const Vector3 pv = Vector3::Cross(direction, e2);
    const float det = Vector3::Dot(e1, pv);
    // det is facing with its sign flipped, so this drops rays running along the triangle's plane,
    // which pass the check above when back faces count.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const Vector3 tv = origin - a;
    const float u = Vector3::Dot(tv, pv) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 qv = Vector3::Cross(tv, e1);
    const float v = Vector3::Dot(direction, qv) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    t = Vector3::Dot(e2, qv) * inv;
    if (t < 0.0f) return false;
    normal = front.normalized();
    // A back face reports its normal turned round, so the normal points against the ray on either
    // side.
    if (facing > 0.0f) normal = -normal;
    return true;
}

namespace {

// Calls fn with the triangle's index and its world-space corners. Triples with an index outside
// the vertex array are skipped but still counted, so the index keeps matching the position in the
// mesh's triangle list. Leftover indices are ignored: 7 indices give triangles 0 and 1.
template <class F>
void ForEachTriangle(const PlacedShape& shape, F&& fn) {
    if (!shape.mesh) return;
    const auto& verts = shape.mesh->vertices;
    const auto& tris = shape.mesh->triangles;
    const int count = static_cast<int>(verts.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const int ia = tris[i], ib = tris[i + 1], ic = tris[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        fn(static_cast<int>(i / 3), shape.meshToWorld.MultiplyPoint3x4(verts[static_cast<size_t>(ia)]),
           shape.meshToWorld.MultiplyPoint3x4(verts[static_cast<size_t>(ib)]),
           shape.meshToWorld.MultiplyPoint3x4(verts[static_cast<size_t>(ic)]));
    }
}

} // namespace

Vector3 ShapeClosestPoint(const PlacedShape& shape, const Vector3& point) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Quaternion inv = Quaternion::Inverse(shape.rotation);
            // In the box's own frame the nearest point is a clamp per axis. A point inside passes
            // through unchanged, apart from rounding. The half extents must not be negative, which
            // Place ensures.
            Vector3 local = inv * (point - shape.position);
            local.x = std::clamp(local.x, -shape.halfExtents.x, shape.halfExtents.x);
            local.y = std::clamp(local.y, -shape.halfExtents.y, shape.halfExtents.y);
            local.z = std::clamp(local.z, -shape.halfExtents.z, shape.halfExtents.z);
            return shape.position + shape.rotation * local;
        }
        case ColliderShape::Kind::Sphere: {
            const Vector3 d = point - shape.position;
            const float len = d.magnitude();
            // Returning inside points first also means len is above zero in the division below.
            if (len <= shape.radius) return point;
            return shape.position + d * (shape.radius / len);
        }
        case ColliderShape::Kind::Capsule: {
            const Vector3 axis = shape.CapsuleAxis() * shape.halfSegment;
            const Vector3 onSegment = ClosestOnSegment(point, shape.position - axis, shape.position + axis);
            const Vector3 d = point - onSegment;
            const float len = d.magnitude();
            if (len <= shape.radius) return point;
            return onSegment + d * (shape.radius / len);
        }
        case ColliderShape::Kind::Mesh: {
            // Only a convex mesh can contain the point. It counts as inside until some triangle
            // has the point on its front side, which relies on the triangles facing outward; other
            // meshes answer with the nearest surface point.
            bool inside = shape.convex;
            float best = Mathf::Infinity;
            Vector3 closest = point;
            ForEachTriangle(shape, [&](int, const Vector3& a, const Vector3& b, const Vector3& c) {
                const Vector3 front = Vector3::Cross(b - a, c - a);
                if (Vector3::Dot(point - a, front) > 0.0f) inside = false;
                const Vector3 q = ClosestPointOnTriangle(point, a, b, c);
                const float d = (q - point).sqrMagnitude();
                if (d < best) {
                    best = d;
                    closest = q;
                }
            });
            return inside ? point : closest;
        }
        case ColliderShape::Kind::None: break;
    }
    return shape.position;
}

// direction must have unit length, since the sphere test assumes it and the result is compared
// with maxDistance as a distance. Use the outputs only when this returns true: the mesh case
// writes normal and triangle before it checks the distance. triangle stays -1 for shapes other
// than meshes.
bool ShapeRaycast(const PlacedShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  bool hitBackfaces, float& distance, Vector3& normal, int& triangle) {
    triangle = -1;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Quaternion inv = Quaternion::Inverse(shape.rotation);
            const Vector3 o = inv * (origin - shape.position);
            const Vector3 d = inv * direction;
            const Vector3& h = shape.halfExtents;
            // An origin inside or on the surface gives no hit, and the sphere and capsule cases
            // follow the same rule. The mesh case has no such test.
            if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
            // Narrows the stretch of the ray that lies between all three pairs of faces. For half
            // extents of 1, origin (-3,0.5,0) and direction (1,0,0), x gives 2 to 4, while y and z
            // are parallel and within range, so the hit is at 2 with normal (-1,0,0).
            float tmin = 0.0f, tmax = maxDistance;
            int axis = -1;
            float sign = 1.0f;
            for (int i = 0; i < 3; ++i) {
                const float oi = o[i], di = d[i], hi = h[i];
                // A ray parallel to these faces would divide by almost zero; it either stays
                // between them all the way or misses the box.
                if (std::fabs(di) < 1e-12f) {
                    if (oi < -hi || oi > hi) return false;
                    continue;
                }
                float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
                // Going up the axis, the ray enters through the negative face; going down, the
                // times come out swapped and it enters through the positive one.
                float s = -1.0f;
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1.0f;
                }
                // The last face pair to be entered decides the hit face. On an exact tie, as at an
                // edge, the earlier axis keeps it.
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = s;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (axis < 0) return false;
            Vector3 n;
            n[axis] = sign;
            distance = tmin;
            normal = shape.rotation * n;
            return distance <= maxDistance;
        }
        case ColliderShape::Kind::Sphere: {
            if ((origin - shape.position).sqrMagnitude() <= shape.radius * shape.radius) return false;
            float t;
            if (!RaySphere(origin, direction, shape.position, shape.radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (origin + direction * t - shape.position).normalized();
            return true;
        }
        case ColliderShape::Kind::Capsule: {
            const Vector3 axis = shape.CapsuleAxis();
            const Vector3 a = shape.position - axis * shape.halfSegment;
            const Vector3 b = shape.position + axis * shape.halfSegment;
            const float r = shape.radius;
            if ((origin - ClosestOnSegment(origin, a, b)).sqrMagnitude() <= r * r) return false;
            float best = Mathf::Infinity;
            Vector3 bestNormal;
            // The cylinder between the caps.
            const Vector3 m = origin - a;
            const float len = shape.halfSegment * 2.0f;
            // Removing the parts along the axis turns the cylinder into a circle test. The
            // direction is then no longer of unit length, hence the full quadratic with qa.
            const Vector3 dPerp = direction - axis * Vector3::Dot(direction, axis);
            const Vector3 mPerp = m - axis * Vector3::Dot(m, axis);
            const float qa = dPerp.sqrMagnitude();
            // A ray along the axis can only enter through a cap, and a zero-length segment has no
            // side wall.
            if (qa > 1e-12f && len > 0.0f) {
                const float qb = 2.0f * Vector3::Dot(dPerp, mPerp);
                const float qc = mPerp.sqrMagnitude() - r * r;
                const float disc = qb * qb - 4.0f * qa * qc;
                if (disc >= 0.0f) {
                    const float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
                    if (t >= 0.0f) {
                        const float along = Vector3::Dot(m + direction * t, axis);
                        // The quadratic describes an endless cylinder, so a hit beyond either end
                        // of the segment is left to the caps.
                        if (along >= 0.0f && along <= len) {
                            best = t;
                            const Vector3 p = origin + direction * t;
                            bestNormal = (p - (a + axis * along)).normalized();
                        }
                    }
                }
            }
            // Whole spheres are tested, not just the outer halves. An entry point buried in the
            // cylinder lies behind the ray's entry into the capsule, so keeping the smallest t is
            // enough.
            for (const Vector3& c : {a, b}) {
                float t;
                if (RaySphere(origin, direction, c, r, t) && t < best) {
                    best = t;
                    bestNormal = (origin + direction * t - c).normalized();
                }
            }
            if (best > maxDistance) return false;
            distance = best;
            normal = bestNormal;
            return true;
        }
        case ColliderShape::Kind::Mesh: {
            float best = Mathf::Infinity;
            ForEachTriangle(shape, [&](int index, const Vector3& a, const Vector3& b, const Vector3& c) {
                float t;
                Vector3 n;
                // The nearest triangle wins; at equal distance the one earlier in the list stays.
                if (RayTriangle(origin, direction, a, b, c, hitBackfaces, t, n) && t < best) {
                    best = t;
                    normal = n;
                    triangle = index;
                }
            });
            if (best > maxDistance) return false;
            distance = best;
            return true;
        }
        case ColliderShape::Kind::None: break;
    }
    return false;
}

} // namespace platform::physics_detail

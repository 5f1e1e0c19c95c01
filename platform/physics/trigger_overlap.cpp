#include "platform/physics/trigger_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::physics_detail {

namespace {

// A shape as a core (a point, a segment or a box) rounded by a radius.
struct Core {
    enum class Kind { Point, Segment, Box } kind = Kind::Point;
    btVector3 a{0, 0, 0};   // the point, the segment's start or the box's centre
    btVector3 b{0, 0, 0};   // the segment's end
    btMatrix3x3 axes;       // the box's axes (columns)
    btMatrix3x3 toLocal;    // their transpose: world directions into the box's frame
    btVector3 half{0, 0, 0};
    btScalar rounding = 0;
    btScalar scale = 0;     // the largest coordinate or size it reaches
};

btScalar LargestOf(const btVector3& v) { return std::max({btFabs(v.x()), btFabs(v.y()), btFabs(v.z())}); }

bool Finite(const btTransform& pose) {
    const btMatrix3x3& m = pose.getBasis();
    btScalar sum = pose.getOrigin().x() + pose.getOrigin().y() + pose.getOrigin().z();
    for (int i = 0; i < 3; ++i) sum += m[i].x() + m[i].y() + m[i].z();
    return std::isfinite(sum);
}

bool MakeCore(const btCollisionShape& shape, const btTransform& pose, Core& out) {
    if (!Finite(pose)) return false;
    out.a = pose.getOrigin();
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = Core::Kind::Point;
            out.rounding = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            out.kind = Core::Kind::Segment;
            out.a = pose * -axis;
            out.b = pose * axis;
            out.rounding = capsule.getRadius();
            out.scale = capsule.getHalfHeight();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.kind = Core::Kind::Box;
            out.axes = pose.getBasis();
            out.toLocal = out.axes.transpose();
            out.half = box.getHalfExtentsWithoutMargin();
            out.rounding = box.getMargin();
            out.scale = LargestOf(out.half);
            break;
        }
        default: return false;
    }
    out.scale = std::max({out.scale + out.rounding, LargestOf(out.a)});
    return true;
}

btScalar PointSegment2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    btScalar t = length2 > 0 ? (p - a).dot(ab) / length2 : 0;
    t = std::clamp(t, btScalar(0), btScalar(1));
    return (p - (a + ab * t)).length2();
}

// The squared distance from a point to a core (zero inside a box).
btScalar PointCore2(const btVector3& p, const Core& c) {
    switch (c.kind) {
        case Core::Kind::Point: return (p - c.a).length2();
        case Core::Kind::Segment: return PointSegment2(p, c.a, c.b);
        case Core::Kind::Box: {
            const btVector3 local = c.toLocal * (p - c.a);
            btScalar sum = 0;
            for (int i = 0; i < 3; ++i) {
                const btScalar outside = std::max(btFabs(local[i]) - c.half[i], btScalar(0));
                sum += outside * outside;
            }
            return sum;
        }
    }
    return 0;
}

// The squared distance between two segments (points are segments of no length), from their
// closest points.
btScalar SegmentSegment2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar kTiny = btScalar(1e-12);
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            s = denominator > kTiny * a * e ? std::clamp((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// The largest gap between a segment rounded by `rounding` and a box core along the box's
// axes: a lower bound on their distance.
btScalar GapAlongBoxAxes(const btVector3& a, const btVector3& b, const Core& box) {
    const btVector3 la = box.toLocal * (a - box.a), lb = box.toLocal * (b - box.a);
    btScalar gap = -std::numeric_limits<btScalar>::infinity();
    for (int i = 0; i < 3; ++i) {
        const btScalar lo = std::min(la[i], lb[i]), hi = std::max(la[i], lb[i]);
        gap = std::max({gap, lo - box.half[i], -box.half[i] - hi});
    }
    return gap;
}

// Bounds on the distance between a point or segment core and any core. Between points and
// segments it is worked out from the closest points. Against a box, the distance from the
// segment's points is convex along the segment, so a golden-section search keeps its least
// value in its bracket; the distance changes by at most the segment's length per unit of the
// parameter, which bounds how far below the best value found the least can lie. (`need`: the
// distance beyond which the caller calls the pair apart; a gap along the box's axes beyond it,
// or an end inside, settles the pair before any search.)
void PointOrSegmentBounds(const Core& s, const Core& other, btScalar need, btScalar& low, btScalar& high) {
    const btVector3 end = s.kind == Core::Kind::Point ? s.a : s.b;
    if (other.kind != Core::Kind::Box) {
        const btVector3 otherEnd = other.kind == Core::Kind::Point ? other.a : other.b;
        low = high = btSqrt(SegmentSegment2(s.a, end, other.a, otherEnd));
        return;
    }
    if (s.kind == Core::Kind::Point) {
        low = high = btSqrt(PointCore2(s.a, other));
        return;
    }
    const btScalar gap = GapAlongBoxAxes(s.a, end, other);
    if (gap > need) {
        low = gap;
        high = std::numeric_limits<btScalar>::max();
        return;
    }
    const btVector3 ab = s.b - s.a;
    auto at = [&](btScalar t) { return PointCore2(s.a + ab * t, other); };
    btScalar best = std::min(at(0), at(1));
    if (best == 0) {
        low = high = 0;
        return;
    }
    constexpr btScalar kGolden = btScalar(0.6180339887498949);
    btScalar lo = 0, hi = 1;
    btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    btScalar f1 = at(x1), f2 = at(x2);
    best = std::min({best, f1, f2});
    for (int i = 0; i < 36 && best > 0; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = at(x1);
            best = std::min(best, f1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = at(x2);
            best = std::min(best, f2);
        }
    }
    high = btSqrt(best);
    low = best > 0 ? std::max({btScalar(0), gap, high - ab.length() * (hi - lo)}) : 0;
}

} // namespace

bool OverlapMeasurable(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE;
}

btScalar OverlapBand(btScalar scale) { return btScalar(2e-3) + btScalar(1e-5) * scale; }

Overlap DecideOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                      const btTransform& poseB) {
    Core x, y;
    if (!MakeCore(a, poseA, x) || !MakeCore(b, poseB, y)) return Overlap::Unsure;
    const btScalar band = OverlapBand(std::max(x.scale, y.scale));
    const btScalar rounding = x.rounding + y.rounding;
    btScalar low = 0, high = 0;
    // Two boxes are Bullet's own box-box test's, whose contacts do not follow the boxes' exact
    // distance closely enough to be told beforehand.
    if (x.kind == Core::Kind::Box && y.kind == Core::Kind::Box) return Overlap::Unsure;
    if (x.kind == Core::Kind::Box) PointOrSegmentBounds(y, x, rounding + band, low, high);
    else PointOrSegmentBounds(x, y, rounding + band, low, high);
    if (!std::isfinite(low)) return Overlap::Unsure;
    if (low - rounding > band) return Overlap::Apart;
    if (high - rounding < -band) return Overlap::Overlapping;
    return Overlap::Unsure;
}

} // namespace platform::physics_detail

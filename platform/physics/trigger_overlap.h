#pragma once
// Whether two simple shapes overlap, for the pairs a trigger makes. A trigger's messages need
// only "overlapping or not", which the narrow phase would work out with its general convex
// test, and with a penetration depth search whenever one shape lies inside the other (a body
// inside a large zone box every step). Boxes, spheres and capsules are measured here directly,
// as Bullet's tests see them: a box is its inner box (the half extents without the margin)
// rounded by its margin, a capsule its segment rounded by its radius, a sphere its centre
// rounded by its radius. Two boxes are always left to the narrow phase. A pair is decided only when its distance is clear of the surface by a small band;
// within the band the answer is left to the narrow phase, so that a decided answer is always
// the one the narrow phase gives.
#include <btBulletCollisionCommon.h>

namespace platform::physics_detail {

enum class Overlap { Apart, Overlapping, Unsure };

// Whether a shape is one this test measures (box, sphere, capsule; a pair of two boxes is not).
bool OverlapMeasurable(const btCollisionShape& shape);

// Decides whether the shapes, at their world poses, overlap; Unsure near the surface or for a
// shape that is not measurable.
Overlap DecideOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                      const btTransform& poseB);

// The band around the surface in which a pair is left to the narrow phase, for shapes whose
// coordinates and sizes reach `scale` metres.
btScalar OverlapBand(btScalar scale);

} // namespace platform::physics_detail

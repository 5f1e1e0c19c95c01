#pragma once
#include "platform/math/vector3.h"

namespace platform {

// The result of a navigation-mesh query (SamplePosition, Raycast, FindClosestEdge,
// SamplePathPosition): where it ended, the surface or edge normal there, the distance
// from the query's start, and the area mask (`1 << area`) of the polygon at that point.
struct NavMeshHit {
    Vector3 position = Vector3::zero;
    Vector3 normal = Vector3::zero;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

} // namespace platform

#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

namespace platform {

class NavMeshWorld;

enum class NavMeshPathStatus {
    PathComplete,   // the path reaches the target
    PathPartial,    // the target cannot be reached; the path ends as close to it as possible
    PathInvalid,    // no path (start or target off the mesh, or nothing computed yet)
};

// A path planned on a navigation mesh: its corner points from start to end and its status.
// Filled by NavMesh::CalculatePath and NavMeshAgent::CalculatePath; an agent can follow it
// with SetPath. It also remembers the polygons it crosses, valid while the mesh it was
// planned on is unchanged.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    // Copies up to results.size() corners into `results`; the number copied.
    int GetCornersNonAlloc(std::vector<Vector3>& results) const;
    // Forgets the corners and polygons; the status becomes PathInvalid.
    void ClearCorners();

    // The polygons crossed, as recorded by the mesh that planned the path.
    const std::vector<uint32_t>& polygons() const { return polygons_; }

private:
    friend class NavMeshWorld;
    std::vector<uint32_t> polygons_;
    const NavMeshWorld* world_ = nullptr;
    int meshSerial_ = 0;
};

} // namespace platform

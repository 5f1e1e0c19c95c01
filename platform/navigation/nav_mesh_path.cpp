/*
 * Hands out a planned path's corners and resets a path to its empty state.
 */
#include "platform/navigation/nav_mesh_path.h"

#include <algorithm>

namespace platform {

int NavMeshPath::GetCornersNonAlloc(std::vector<Vector3>& results) const {
    // The caller's vector is not resized: 4 slots for 6 corners get the first 4.
    const size_t count = std::min(results.size(), corners.size());
    std::copy_n(corners.begin(), count, results.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() {
    corners.clear();
    polygons_.clear();
    status = NavMeshPathStatus::PathInvalid;
    world_ = nullptr;
    meshSerial_ = 0;
}

} // namespace platform

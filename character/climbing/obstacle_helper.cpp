/*
 * Finds a vaultable obstacle with two probes: one forward to the facing wall, then one down from
 * above to its top. GetType classes the top by its height and headroom. Either probe finding
 * nothing gives an empty Obstacle.
 */
#include "character/climbing/obstacle_helper.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The nearest solid hit that passes `accept`, or none.
template <class Accept>
const RaycastHit* Nearest(std::vector<RaycastHit>& hits, Accept accept) {
    // RaycastAll promises no order, so the hits are sorted before the first match is taken.
    std::sort(hits.begin(), hits.end(), ObstacleHelper::RayHitComparer());
    for (const RaycastHit& hit : hits) {
        if (!hit.collider || hit.collider->isTrigger()) continue;
        if (accept(hit)) return &hit;
    }
    return nullptr;
}

} // namespace

Obstacle ObstacleHelper::FindObstacle(const Vector3& pos, const Vector3& dir, float maxDistance, float maxHeight,
                                      LayerMask layerMask) {
    if (!Finite(pos) || !Finite(dir) || !std::isfinite(maxDistance) || !std::isfinite(maxHeight)) return Obstacle{};
    // The ray starts half a unit above the feet, so it passes over anything lower.
    Vector3 from = pos + Vector3(0, 0.5f, 0);
    std::vector<RaycastHit> front = Physics::RaycastAll(from, dir, maxDistance, layerMask.value);
    // Accepts faces steeper than about 78 degrees; floors and ramps are skipped.
    const RaycastHit* wall = Nearest(front, [](const RaycastHit& hit) { return Vector3::Dot(hit.normal, Vector3::up) < 0.2f; });
    if (!wall) return Obstacle{};

    // Starts maxHeight above the wall hit and a quarter unit beyond the face. With a hit at 0.5, a
    // maxHeight of 3 and a top at 1.2, the probe starts at 3.5 and Height becomes 2.3.
    Vector3 above = wall->point + dir * 0.25f + Vector3(0, maxHeight, 0);
    std::vector<RaycastHit> down = Physics::RaycastAll(above, Vector3::down, maxHeight, Physics::AllLayers);
    const RaycastHit* top = Nearest(down, [](const RaycastHit&) { return true; });
    if (!top) return Obstacle{};

    Obstacle result;
    result.Type = GetType(pos, top->point);
    result.WallPoint = top->point;
    result.WallNormal = wall->normal;
    result.Height = top->distance;
    result.Distance = wall->distance;
    return result;
}

ObstacleType ObstacleHelper::GetType(const Vector3& ground, const Vector3& wall) {
    RaycastHit hit;
    if (Physics::Raycast(wall, Vector3::up, hit, Mathf::Infinity, Physics::AllLayers) && hit.distance < HeightCharacter)
        return ObstacleType::None;
    // Upper bounds are exclusive: 1.2 is medium, exactly 1.0 is medium too, and 3.0 is None.
    float h = wall.y - ground.y;
    if (h < HeightObstacleLow) return ObstacleType::ObstacleLow;
    if (h < HeightObstacleMid) return ObstacleType::ObstacleMedium;
    if (h < HeightObstacleHigh) return ObstacleType::ObstacleHigh;
    return ObstacleType::None;
}

} // namespace game

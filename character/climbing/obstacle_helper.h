#pragma once
// Finds a low obstacle in front of a point and classes it by the height of its top above the
// feet: the obstacle climb vaults what is low enough and has room to stand on top.
#include "core/game.h"

namespace game {

enum class ObstacleType { None = 0, ObstacleLow = 1, ObstacleMedium = 2, ObstacleHigh = 3 };

// What FindObstacle found; all zero with Type None when nothing.
struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    Vector3 WallPoint;    // the top surface's point, where a climb ends
    Vector3 WallNormal;   // the facing wall's normal
    float Height = 0.0f;  // the downward probe's distance to the top (smaller for taller obstacles)
    float Distance = 0.0f;
};

class ObstacleHelper {
public:
    static constexpr float HeightObstacleLow = 1.0f;
    static constexpr float HeightObstacleMid = 1.5f;
    static constexpr float HeightObstacleHigh = 3.0f;
    static constexpr float HeightCharacter = 2.0f;

    // Orders hits nearest first.
    struct RayHitComparer {
        bool operator()(const RaycastHit& a, const RaycastHit& b) const { return a.distance < b.distance; }
    };

    static Obstacle FindObstacle(const Vector3& pos, const Vector3& dir, float maxDistance, float maxHeight,
                                 LayerMask layerMask);
    // By the height of `wall` (the top point) above `ground`; None when there is no room to
    // stand on top.
    static ObstacleType GetType(const Vector3& ground, const Vector3& wall);
};

} // namespace game

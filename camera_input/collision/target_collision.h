#pragma once
#include <array>
#include <vector>

#include "camera_input/collision/view_collision.h"

namespace game {

// The look-point test: how far from the hero's head toward the look point the look point
// may stay without passing through geometry.
class TargetCollision {
public:
    static constexpr const char* IgnoreCollisionTagKey = "IgnoreCollisionTag";
    static constexpr const char* TransparentCollisionTagKey = "TransparentCollisionTag";
    static constexpr const char* TargetSphereRadiusKey = "TargetSphereRadius";

    explicit TargetCollision(Config* config) : config_(config) {}

    // 0 (at the head) to 1 (the full offset).
    float CalculateTarget(const Vector3& targetHead, const Vector3& cameraTarget);

private:
    Ref<Config> config_;
    std::vector<RaycastHit> hits_;
    std::array<RaycastHit, 10> buffer_{};
};

} // namespace game

#pragma once
#include <array>
#include <vector>

#include "camera_input/collision/view_collision.h"

namespace game {

// A cone of up to ten rays from around the look point to around the wanted camera
// position.
class VolumetricCollision : public ViewCollision {
public:
    static constexpr int maxRays = 10;
    static constexpr float offset = -0.5f;

    explicit VolumetricCollision(Config* config);
    float Process(const Vector3& cameraTarget, const Vector3& dir, float distance) override;

    const std::array<Ray, maxRays>& rays() const { return rays_; }

private:
    std::vector<RaycastHit> hits_;
    std::array<Ray, maxRays> rays_{};
    std::array<RaycastHit, maxRays> buffer_{};
};

} // namespace game

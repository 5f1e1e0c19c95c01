#pragma once
#include <vector>

#include "camera_input/collision/view_collision.h"

namespace game {

// One ray back from the look point toward the camera.
class SimpleCollision : public ViewCollision {
public:
    using ViewCollision::ViewCollision;
    float Process(const Vector3& cameraTarget, const Vector3& dir, float distance) override;

private:
    Ray ray_;
    std::vector<RaycastHit> hits_;
};

} // namespace game

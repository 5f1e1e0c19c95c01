/*
 * Casts one ray backwards from the look point and lets ScanHits turn the sorted hits into a camera
 * distance.
 */
#include "camera_input/collision/simple_collision.h"

#include <algorithm>

namespace game {

float SimpleCollision::Process(const Vector3& cameraTarget, const Vector3& dir, float distance) {
    const float t = Float("RaycastTolerance");
    const float m = Float("MinDistance");
    ray_ = Ray(cameraTarget, -dir);
    // The extra t finds walls just behind the camera: distance 4, t 0.5, wall at 4.3 gives 3.8.
    hits_ = Physics::RaycastAll(ray_, t + distance);
    std::sort(hits_.begin(), hits_.end(), RayHitComparer());
    const float result = ScanHits(hits_, distance, t);
    return Mathf::Clamp(result, m, distance);
}

} // namespace game

#include "camera_input/collision/volumetric_collision.h"

#include <algorithm>

namespace game {

VolumetricCollision::VolumetricCollision(Config* config) : ViewCollision(config) { hits_.reserve(40); }

float VolumetricCollision::Process(const Vector3& cameraTarget, const Vector3& dir, float distance) {
    const float t = Float("RaycastTolerance");
    const float m = Float("MinDistance");
    const Vector2 cone = Vec2("ConeRadius");
    // The count is a range value: a fraction adds a ray (2.5 casts at 0, 144 and 288 degrees,
    // and a blended 2.99999976 casts three, not two).
    const float k = Float("ConeSegments");

    const Vector3 e = cameraTarget - dir * distance;
    const Vector3 side = Vector3::Cross(dir, Vector3::up);
    // The first four rays lean a unit left, forward, right and back; the rest keep their
    // last direction.
    static const Vector3 lean[4] = {Vector3::left, Vector3::forward, Vector3::right, Vector3::back};
    float length = 0.0f;
    for (int i = 0; static_cast<float>(i) < k && i < maxRays; ++i) {
        const Quaternion R = Quaternion::AngleAxis(static_cast<float>(i) / k * 360.0f, dir);
        const Vector3 start = cameraTarget + R * (side * cone.x);
        const Vector3 end = e + R * (side * cone.y);
        rays_[static_cast<size_t>(i)].origin = start;
        if (i < 4) rays_[static_cast<size_t>(i)].setDirection((end - start) + lean[i]);
        length = (end - start).magnitude();
    }

    hits_.clear();
    for (const Ray& ray : rays_) {
        const int n = Physics::RaycastNonAlloc(ray.origin, ray.direction, buffer_, t + length);
        for (int j = 0; j < n; ++j) hits_.push_back(buffer_[static_cast<size_t>(j)]);
    }
    std::sort(hits_.begin(), hits_.end(), RayHitComparer());
    const float result = ScanHits(hits_, distance, t - offset);
    return Mathf::Clamp(result, m, distance);
}

} // namespace game

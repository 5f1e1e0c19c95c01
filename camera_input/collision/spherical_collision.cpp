/*
 * Sweeps a sphere backwards from the look point, or casts a plain ray when the sphere would start
 * inside blocking geometry, then reduces the sorted hits with ScanHits.
 */
#include "camera_input/collision/spherical_collision.h"

#include <algorithm>

namespace game {

float SphericalCollision::Process(const Vector3& cameraTarget, const Vector3& dir, float distance) {
    const float m = Float("MinDistance");
    const float t = Float("SphereCastTolerance");
    const float r = Float("SphereCastRadius");
    // The centre sits r ahead, so the sphere's rear just touches the look point and its travel
    // equals the distance behind that point.
    const Vector3 origin = cameraTarget + dir * r;
    ray_ = Ray(origin, -dir);

    const std::string ignoreTag = Text("IgnoreCollisionTag");
    const std::string transparentTag = Text("TransparentCollisionTag");
    bool startsInside = false;
    for (Collider* c : Physics::OverlapSphere(origin, r, Physics::DefaultRaycastLayers)) {
        // Only class Collision counts here; triggers, ignored and see-through objects do not force
        // the ray.
        if (c && GetCollisionClass(c, ignoreTag, transparentTag) == CollisionClass::Collision) {
            startsInside = true;
            break;
        }
    }
    if (startsInside) {
        ray_ = Ray(origin + dir * r, -dir);
        hits_ = Physics::RaycastAll(ray_, t + (distance - r));
    } else {
        hits_ = Physics::SphereCastAll(ray_, r, r + distance);
    }
    std::sort(hits_.begin(), hits_.end(), RayHitComparer());
    const float result = ScanHits(hits_, distance, t);
    return Mathf::Clamp(result, m, distance);
}

} // namespace game

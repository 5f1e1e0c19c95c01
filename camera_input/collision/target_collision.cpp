/*
 * Casts from the hero's head toward the look point and turns the first blocking hit into a
 * fraction of that offset. Parameters come from the current collision set on each call.
 */
#include "camera_input/collision/target_collision.h"

#include <algorithm>

#include "camera_input/config/config.h"

namespace game {

namespace {

template <class P>
const P* Current(const Config* config, const char* key) {
    // A missing config, a missing key and a parameter of another kind all give null, so the caller
    // falls back to 0 or an empty tag instead of throwing.
    return config ? dynamic_cast<const P*>(config->CurrentParams().Find(key)) : nullptr;
}

} // namespace

float TargetCollision::CalculateTarget(const Vector3& targetHead, const Vector3& cameraTarget) {
    const Config* config = config_.get();
    const Vector3 n = (cameraTarget - targetHead).normalized();
    const auto* radius = Current<Config::RangeParam>(config, TargetSphereRadiusKey);
    const float r = radius ? radius->value : 0.0f;
    const int count = Physics::RaycastNonAlloc(targetHead, n, buffer_, r + 1.0f);
    // Only the first count entries belong to this cast; the rest of buffer_ may still hold hits
    // from earlier calls.
    hits_.assign(buffer_.begin(), buffer_.begin() + count);
    std::sort(hits_.begin(), hits_.end(), ViewCollision::RayHitComparer());

    const auto* ignore = Current<Config::StringParam>(config, IgnoreCollisionTagKey);
    const auto* transparent = Current<Config::StringParam>(config, TransparentCollisionTagKey);
    const std::string ignoreTag = ignore ? ignore->value : std::string();
    const std::string transparentTag = transparent ? transparent->value : std::string();
    for (const RaycastHit& hit : hits_) {
        const Collider* collider = hit.collider.get();
        if (!collider) continue;
        if (ViewCollision::GetCollisionClass(collider, ignoreTag, transparentTag) !=
            ViewCollision::CollisionClass::Collision)
            continue;
        const float span = (targetHead - cameraTarget).magnitude();
        // The look point on the head: nothing to pull in.
        if (span <= 0.0f) return 1.0f;
        // With r 0.5 and a span of 1, a hit at 0.9 gives 0.4; a hit nearer than r clamps to 0.
        return Mathf::Clamp01((hit.distance - r) / span);
    }
    return 1.0f;
}

} // namespace game

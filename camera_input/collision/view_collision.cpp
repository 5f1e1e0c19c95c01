/*
 * Holds what the collision strategies share: reading parameters, classifying colliders and
 * reducing a list of hits to one distance. A strategy's Process casts, sorts and passes its hits
 * to ScanHits, which classifies each collider and reports see-through ones to the
 * TransparencyManager. Parameters are read from the config's current values, so they follow a
 * running transition.
 */
#include "camera_input/collision/view_collision.h"

#include "camera_input/collision/ignore_collision.h"
#include "camera_input/collision/transparency_manager.h"
#include "camera_input/collision/transparent_collision.h"
#include "camera_input/config/config.h"

namespace game {

ViewCollision::ViewCollision(Config* config) : config_(config) {}

Config* ViewCollision::config() const { return config_.get(); }

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const Collider* collider, const std::string& ignoreTag,
                                                               const std::string& transparentTag) {
    // The collider must not be null; ScanHits and the other callers test it first.
    if (collider->isTrigger()) return CollisionClass::Trigger;
    const GameObject* obj = collider->gameObject();
    const IgnoreCollision* ignore = obj->GetComponent<IgnoreCollision>();
    // An IgnoreCollision that does not work in the current mode is no verdict: the tags and
    // TransparentCollision are still tested, and the object can end up blocking.
    if ((ignore && ignore->IsWorkingForCurrentCamera()) || obj->tag == ignoreTag) return CollisionClass::Ignore;
    if (obj->GetComponent<TransparentCollision>() || obj->tag == transparentTag)
        return CollisionClass::IgnoreTransparent;
    return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const Collider* collider) {
    if (TransparencyManager* fading = TransparencyManager::Instance()) fading->UpdateObject(collider->gameObject());
}

float ViewCollision::Float(const std::string& key, float fallback) const {
    const Config* c = config_.get();
    if (!c) return fallback;
    // The cast gives null for a missing key as well as for another kind, so both quietly yield the
    // fallback, where Config::GetFloat would throw.
    const auto* p = dynamic_cast<const Config::RangeParam*>(c->CurrentParams().Find(key));
    return p ? p->value : fallback;
}

Vector2 ViewCollision::Vec2(const std::string& key) const {
    const Config* c = config_.get();
    if (!c) return Vector2::zero;
    const auto* p = dynamic_cast<const Config::Vector2Param*>(c->CurrentParams().Find(key));
    return p ? p->value : Vector2::zero;
}

std::string ViewCollision::Text(const std::string& key) const {
    const Config* c = config_.get();
    if (!c) return {};
    const auto* p = dynamic_cast<const Config::StringParam*>(c->CurrentParams().Find(key));
    return p ? p->value : std::string();
}

float ViewCollision::ScanHits(std::span<const RaycastHit> hits, float distance, float margin) const {
    const std::string ignoreTag = Text("IgnoreCollisionTag");
    const std::string transparentTag = Text("TransparentCollisionTag");
    float result = distance;
    // Starts at infinity, not at distance, because casts may reach past the wanted distance and
    // such hits still count: distance 4, margin 0.5, hit at 4.2 gives 3.7.
    float nearest = Mathf::Infinity;
    for (const RaycastHit& hit : hits) {
        const Collider* collider = hit.collider.get();
        if (!collider) continue;
        switch (GetCollisionClass(collider, ignoreTag, transparentTag)) {
        case CollisionClass::Collision:
            if (hit.distance < nearest) {
                nearest = hit.distance;
                // Can be negative, as with a hit at 0.2 and margin 0.5, or exceed distance; the
                // strategies clamp it afterwards.
                result = hit.distance - margin;
            }
            break;
        case CollisionClass::IgnoreTransparent:
            UpdateTransparency(collider);
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace game

#pragma once
#include <span>
#include <string>

#include "camera_input/config/config.h"
#include "core/game.h"

namespace game {


// A way of finding how far behind the look point the camera may stand. The strategies
// read their numbers from the camera collision's current parameter set.
class ViewCollision {
public:
    enum class CollisionClass { Collision = 0, Trigger = 1, Ignore = 2, IgnoreTransparent = 3 };

    // Orders hits by ascending distance.
    struct RayHitComparer {
        bool operator()(const RaycastHit& a, const RaycastHit& b) const { return a.distance < b.distance; }
    };

    explicit ViewCollision(Config* config);
    virtual ~ViewCollision() = default;

    // The camera distance allowed behind cameraTarget, looking along dir, of at most
    // `distance`.
    virtual float Process(const Vector3& cameraTarget, const Vector3& dir, float distance) = 0;

    // First match wins: a trigger; an object with a working IgnoreCollision or the ignore
    // tag; an object with a TransparentCollision or the transparent tag; else a collision.
    static CollisionClass GetCollisionClass(const Collider* collider, const std::string& ignoreTag,
                                            const std::string& transparentTag);
    // Marks the collider's object for fading.
    static void UpdateTransparency(const Collider* collider);

    Config* config() const;

protected:
    // Current values of the collision set; `fallback` when the set lacks the parameter.
    float Float(const std::string& key, float fallback = 0.0f) const;
    Vector2 Vec2(const std::string& key) const;
    std::string Text(const std::string& key) const;
    // Walks sorted hits: the nearest of class Collision gives distance - margin; every
    // transparent hit, also beyond it, is marked for fading. `distance` when nothing blocks.
    float ScanHits(std::span<const RaycastHit> hits, float distance, float margin) const;

    Ref<Config> config_;
};

} // namespace game

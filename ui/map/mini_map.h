#pragma once
// The mini-map: a top-down rig that follows a target (the hero, or the vehicle he drives).
#include "core/game.h"

namespace game {

class MiniMap : public Behaviour {
    COMPONENT(MiniMap)
public:
    // The map that woke, else the one in the scene; none when the scene has no map.
    static MiniMap* Instance();

    // What the map follows; nothing moves while it is unset.
    Ref<Transform> Target;
    // The waypoint the player placed on the full map.
    Ref<GameObject> UserMark;

    // Follow another object (the vehicle the hero enters).
    void SetTarget(Transform* target);
    // Follow the hero again (when he leaves a vehicle).
    void ResetTarget();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static inline Ref<MiniMap> instance_;
};

} // namespace game

#pragma once
// The mini-map's rig. Here: what it follows and the player's own map mark.
#include "core/game.h"

namespace game {

class MiniMap : public Behaviour {
    COMPONENT(MiniMap)
public:
    // editor values
    Ref<GameObject> Target;     // what the mini-map follows (the hero, or the hero's vehicle)
    Ref<GameObject> UserMark;   // the waypoint the player placed on the full map

    // The stored mini-map; when none is stored, the first one in the scene (none without one).
    static MiniMap* Instance();

    void Awake() override;
    void OnDestroy() override;

    void SetTarget(GameObject* newTarget) { Target = newTarget; }
    // Back to the first target it followed (the hero).
    void ResetTarget() { Target = firstTarget_; }

private:
    Ref<GameObject> firstTarget_;
    static inline Ref<MiniMap> instance_;
};

} // namespace game

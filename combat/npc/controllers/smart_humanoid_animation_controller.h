#pragma once
// The animation side of a person NPC's fighting controller. Here: the smash, an explosion
// thrown one unit in front of the NPC (the locomotion, the vehicle entry and the look-at
// are built on the same component).
#include <vector>

#include "core/game.h"

namespace game {

class BaseNPC;
class HitEntity;

class SmartHumanoidAnimationController : public Behaviour {
    COMPONENT(SmartHumanoidAnimationController)
public:
    // editor values
    bool DebugLog = false;
    Ref<GameObject> SmashPrefab;   // template of the smash explosion

    // run-time state
    Ref<platform::Transform> rootTransform;   // the controlled NPC

    // Taken by the fighting controller when it starts driving `npc`.
    void Init(BaseNPC* npc);
    // With a smash template: a copy from the pool one unit in front of the NPC, exploded with
    // its own damage and range on behalf of `owner`, sparing `ignored`.
    void Smash(HitEntity* owner, const std::vector<GameObject*>& ignored);
};

} // namespace game

#pragma once
// The root of a pooled person NPC: it lists itself among the spawned NPCs while out of the pool.
#include "combat/npc/base_npc.h"

namespace game {

class HumanoidNPC : public BaseNPC {
    COMPONENT(HumanoidNPC)
public:
    void Init() override;
    void DeInit() override;
    // The smash attack of the fighting controller (animation and scene use).
    void Smash();
};

} // namespace game

#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD

namespace game {

class HitEntity;

// Inspector buttons for trying damage and ragdolls by hand: hurt an entity (the hero when
// none is set), turn a person into a ragdoll, make the rewarded help come at once.
class TestsHelper : public Behaviour {
    COMPONENT(TestsHelper)
public:
    // editor values
    Ref<HitEntity> CurrentHitEntity;   // none: the current hero
    float dmg = 10.0f;
    bool CanWakeUp = true;

    // called by name (inspector buttons)
    void SetDamage();
    void ChangeOnRagdoll();
    void HelpfulAds();

private:
    HitEntity* Target() const;
};

} // namespace game

#endif

#pragma once
#include "core/game.h"

namespace game {

// Shows its effect when the hero levels up, unless the hero is in a vehicle.
class OnLevelUpEffectEnabler : public Behaviour {
    COMPONENT(OnLevelUpEffectEnabler)
public:
    Ref<GameObject> Effect;

    void Awake() override;
    void OnDestroy() override;
    void Activate();

private:
    EventToken token_ = 0;
};

} // namespace game

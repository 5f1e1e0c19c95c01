#pragma once
// The base of timed, stacking effects (abilities and kill-combo effects): each start adds a
// stack up to MaxStacks and sets the end time, stacking the duration when asked; the fixed
// step ends the effect when its time is up.
#include "core/game.h"

namespace game {

class BaseFX;

class BaseBuff : public Behaviour {
    COMPONENT(BaseBuff)
public:
    // editor values
    bool DebugLog = false;
    int MaxStacks = 1;
    float EffectDuration = 5.0f;   // s; 0: no automatic end
    bool StackableDuration = false;
    Ref<BaseFX> VFX;

    // run-time state
    float activationTime = 0.0f;
    bool effectIsActive = false;
    float timeToStop = 0.0f;   // game time; 0 when not set
    int currStacks = 0;

    bool IsActive() const { return effectIsActive; }

    // lifecycle
    void Start() override;
    void FixedUpdate() override;

    virtual void StartEffect();
    virtual void StopEffect();

protected:
    virtual void AddStackEffect() {}
    virtual void ClearStacksEffects() {}
};

} // namespace game

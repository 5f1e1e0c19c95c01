/*
 * Counts the stacks of a timed effect and keeps its end time. StartEffect sets both, FixedUpdate
 * watches the clock and calls StopEffect, and a linked VFX starts and stops alongside.
 */
#include "character/abilities/base_buff.h"

#include "combat/effects/base_fx.h"

namespace game {

void BaseBuff::Start() {
    if (VFX) {
        VFX->EffectDuration = EffectDuration;
        VFX->StackableDuration = StackableDuration;
    }
}

void BaseBuff::StartEffect() {
    // At the cap no stack is added, but the time below is still renewed.
    if (currStacks < MaxStacks) {
        ++currStacks;
        AddStackEffect();
    }
    effectIsActive = true;
    activationTime = Time::time;
    // With a duration of 5, starts at 10 and 12 end at 20 when stackable, otherwise at 17.
    float from = timeToStop != 0.0f && StackableDuration ? timeToStop : Time::time;
    timeToStop = from + EffectDuration;
    if (DebugLog) Debug::Log(gameObject()->name + ": effect on until " + std::to_string(timeToStop));
    if (VFX) VFX->StartEffect();
}

void BaseBuff::FixedUpdate() {
    if (!effectIsActive) return;
    if (EffectDuration != 0.0f && timeToStop != 0.0f && Time::time >= timeToStop) StopEffect();
}

void BaseBuff::StopEffect() {
    currStacks = 0;
    // The count is already 0 when this hook runs.
    ClearStacksEffects();
    timeToStop = 0.0f;
    effectIsActive = false;
    if (DebugLog) Debug::Log(gameObject()->name + ": effect off");
    if (VFX) VFX->StopEffect();
}

} // namespace game

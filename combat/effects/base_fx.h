#pragma once
// A timed visual effect of a buff: the buff copies its duration settings in and starts and
// stops it. Here: the playing flag and the settings; effects with a look derive from it.
#include "core/game.h"

namespace game {

class BaseFX : public Behaviour {
    COMPONENT(BaseFX)
public:
    float EffectDuration = 0.0f;
    bool StackableDuration = false;

    virtual void StartEffect() { isPlaying = true; }
    virtual void StopEffect() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }

protected:
    bool isPlaying = false;
};

} // namespace game

#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD

namespace game {

// Shows the frame rate in the text element on its object, refreshed every half second of
// real time: the frames of that half second divided by 0.5, as "{0} FPS".
class FPSCounter : public Behaviour {
    COMPONENT(FPSCounter)
public:
    static constexpr float Period = 0.5f;

    // lifecycle
    void OnEnable() override;
    void Update() override;

private:
    int frames_ = 0;
    float periodStart_ = 0.0f;
};

} // namespace game

#endif

/*
 * The first call in a new frame stores its number and resets the count to 1, so three calls of
 * IsSameFrameCountFrame in it leave 3.
 */
#include "core/benchmark/one_frame_fixed_update.h"

#include "core/game.h"

namespace game {

bool OneFrameFixedUpdate::IsSameFrame() {
    if (Time::frameCount == _prevFrame) return true;
    _fixedCounts = 1;
    _prevFrame = Time::frameCount;
    return false;
}

bool OneFrameFixedUpdate::IsSameFrameCountFrame() {
    const bool same = IsSameFrame();
    if (same) ++_fixedCounts;
    return same;
}

} // namespace game

#pragma once
#include "core/game.h"

namespace game {

// Unit conversions and transform helpers.
struct Utils {
    static constexpr float MsecToKmh = 3.6f;
    static constexpr float KmhToMsec = 0.2777778f;

    // Copies local position, rotation and scale from `ethalon` onto `subject`, then down
    // the hierarchy: each child of the ethalon is matched with the subject's child at the
    // same index when that has the same name, else with the subject's child of that name;
    // children without a match are skipped.
    static void CopyTransforms(Transform* ethalon, Transform* subject);
};

} // namespace game

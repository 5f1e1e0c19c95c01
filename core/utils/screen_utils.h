#pragma once
#include "core/game.h"

namespace game {

// Screen ratios for sizing banners.
struct ScreenUtils {
    // (width + height) / 3000.
    static float ScaleRatio();
    // Dots per inch / 160, or 1 when the device reports 0 dots per inch.
    static float DpxRatio();
};

} // namespace game

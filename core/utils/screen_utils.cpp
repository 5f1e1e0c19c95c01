/*
 * Computes both ratios afresh from the current Screen values; 1920 x 1080 gives a ScaleRatio of 1.
 */
#include "core/utils/screen_utils.h"

#include "platform/render/screen.h"

namespace game {

float ScreenUtils::ScaleRatio() { return static_cast<float>(Screen::width + Screen::height) / 3000.0f; }

float ScreenUtils::DpxRatio() { return Screen::dpi == 0.0f ? 1.0f : Screen::dpi / 160.0f; }

} // namespace game

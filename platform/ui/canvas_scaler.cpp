/*
 * Computes a canvas scale factor from the current screen size or dpi, afresh on each call.
 * Canvas::scaleFactor calls it for a root screen-space canvas and replaces a result that is not
 * positive.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/screen.h"

namespace platform {

float CanvasScaler::ComputeScaleFactor() const {
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // A reference side of zero or less gives a ratio of 1, which also avoids dividing by
            // zero.
            const float rx = referenceResolution.x > 0.0f ? w / referenceResolution.x : 1.0f;
            const float ry = referenceResolution.y > 0.0f ? h / referenceResolution.y : 1.0f;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending logarithms lets opposite ratios cancel: width ratio 2, height ratio
                    // 0.5 and match 0.5 give logs 1 and -1, blended to 0, so the factor is 1,
                    // where a plain average gives 1.25.
                    const float logWidth = std::log2(rx);
                    const float logHeight = std::log2(ry);
                    const float weighted = Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight);
                    return std::pow(2.0f, weighted);
                }
                case ScreenMatchMode::Expand:
                    return Mathf::Min(rx, ry);
                case ScreenMatchMode::Shrink:
                    return Mathf::Max(rx, ry);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float dpi = Screen::dpi > 0.0f ? Screen::dpi : fallbackScreenDPI;
            // Units per inch, so 96 dpi with Points gives 96 / 72, about 1.33.
            float target = 72.0f;
            switch (physicalUnit) {
                case Unit::Centimeters: target = 2.54f; break;
                case Unit::Millimeters: target = 25.4f; break;
                case Unit::Inches: target = 1.0f; break;
                case Unit::Points: target = 72.0f; break;
                case Unit::Picas: target = 6.0f; break;
            }
            return dpi / target;
        }
    }
    return 1.0f;
}

} // namespace platform

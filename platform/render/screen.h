#pragma once
#include <vector>

#include "platform/math/rect.h"

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

// The virtual screen the headless engine renders to (1920 by 1080 unless set). Engine
// reset puts every value back to its default.
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    static inline float dpi = 0.0f;   // unknown density reads 0, as on some devices
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    static inline bool fullScreen = true;
    static inline float brightness = 1.0f;
    static inline bool autorotateToPortrait = false;
    static inline bool autorotateToPortraitUpsideDown = false;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;
    static inline int refreshRate = 60;
    // The part of the screen free of notches and rounded corners; empty means the whole
    // screen.
    static inline Rect safeAreaOverride = Rect::zero;

    static Rect safeArea() {
        if (safeAreaOverride.width > 0.0f && safeAreaOverride.height > 0.0f) return safeAreaOverride;
        return Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
    static Resolution currentResolution() { return {width, height, refreshRate}; }
    static std::vector<Resolution> resolutions() { return {currentResolution()}; }

    static void SetResolution(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
    static void SetResolution(int w, int h, bool full) {
        SetResolution(w, h);
        fullScreen = full;
    }
    static void Reset() {
        width = 1920;
        height = 1080;
        dpi = 0.0f;
        sleepTimeout = SleepTimeout::SystemSetting;
        orientation = ScreenOrientation::LandscapeLeft;
        fullScreen = true;
        brightness = 1.0f;
        autorotateToPortrait = autorotateToPortraitUpsideDown = false;
        autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
        refreshRate = 60;
        safeAreaOverride = Rect::zero;
    }
};

} // namespace platform

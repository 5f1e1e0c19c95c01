#pragma once

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The virtual screen the headless engine renders to (1920 by 1080 unless set).
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    static inline float dpi = 0.0f;   // unknown density reads 0, as on some devices
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    static inline bool fullScreen = true;

    static void SetResolution(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
    static void Reset() {
        width = 1920;
        height = 1080;
        dpi = 0.0f;
        sleepTimeout = SleepTimeout::SystemSetting;
        orientation = ScreenOrientation::LandscapeLeft;
    }
};

} // namespace platform

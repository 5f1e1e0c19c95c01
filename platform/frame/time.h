#pragma once
#include <cstdint>

namespace platform {

// Engine time, as the game reads it. Single-precision floats, written by the engine's
// frame loop (and by tests that drive it); game code may set timeScale.
struct Time {
    static inline float time = 0.0f;                  // scaled time at the start of this frame (or fixed step)
    static inline float deltaTime = 0.0f;             // this frame's scaled step; the fixed step inside FixedUpdate
    static inline float unscaledTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedUnscaledDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1.0f;
    static inline float timeSinceLevelLoad = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline float smoothDeltaTime = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
};

} // namespace platform

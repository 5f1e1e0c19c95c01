#pragma once
#include "camera_input/effects/fractal_noise.h"
#include "core/game.h"

namespace game {

// Smooth pseudo-random values over the game time, shared by the shaking effects.
class SmoothRandom {
public:
    // Three smooth values at the game time, changing faster with speed.
    static Vector3 GetVector3(float speed);
    static float Get(float speed);
    // The shared generator (H 1.27, lacunarity 2.04, 8.36 octaves), built on first use.
    static FractalNoise& Noise();
    // Drops the generator so the next use builds a new one.
    static void ResetNoise();

private:
    static inline std::unique_ptr<FractalNoise> s_Noise;
};

} // namespace game

#pragma once
#include <memory>
#include <vector>

#include "camera_input/effects/perlin.h"

namespace game {

// Sums of octaves of Perlin noise.
class FractalNoise {
public:
    // Every octave weighs lacunarity^-H; none: a new Perlin.
    FractalNoise(float inH, float inLacunarity, float inOctaves, std::shared_ptr<Perlin> noise = nullptr);

    float HybridMultifractal(float x, float y, float offset) const;
    float RidgedMultifractal(float x, float y, float offset, float gain) const;
    float BrownianMotion(float x, float y) const;

    std::vector<float> m_Exponent;
    int m_IntOctaves = 0;
    float m_Lacunarity = 0.0f;
    std::shared_ptr<Perlin> m_Noise;
    float m_Octaves = 0.0f;
};

} // namespace game

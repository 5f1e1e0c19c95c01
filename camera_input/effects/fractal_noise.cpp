/*
 * Builds richer noise by sampling one Perlin source at rising frequencies, multiplying the
 * coordinates by the lacunarity between octaves. The three sums differ in how one octave affects
 * the next: not at all in BrownianMotion, through a running weight in the other two. They share
 * one weight table and change no members.
 */
#include "camera_input/effects/fractal_noise.h"

#include <algorithm>
#include <cmath>

namespace game {

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves, std::shared_ptr<Perlin> noise)
    : m_IntOctaves(static_cast<int>(inOctaves)), m_Lacunarity(inLacunarity),
      m_Noise(noise ? std::move(noise) : std::make_shared<Perlin>()), m_Octaves(inOctaves) {
    const float weight = std::pow(inLacunarity, -inH);
    // The extra entry serves the fractional octave: 8.36 octaves give 8 whole ones and 9 entries.
    // It also keeps index 0 valid when there are no whole octaves.
    m_Exponent.assign(static_cast<size_t>(std::max(m_IntOctaves, 0) + 1), weight);
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (m_Noise->Noise(x, y) + offset) * m_Exponent[0];
    float weight = result;
    x *= m_Lacunarity;
    y *= m_Lacunarity;
    int i = 1;
    for (; i < m_IntOctaves; ++i) {
        // Capped at 1 so that strong octaves cannot amplify later ones; a small weight damps all
        // the detail that follows.
        weight = std::min(weight, 1.0f);
        const float signal = (m_Noise->Noise(x, y) + offset) * m_Exponent[static_cast<size_t>(i)];
        weight *= signal;
        result += weight;
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    // The loop has already scaled x and y for the next octave, so 8.36 octaves add 0.36 of a
    // ninth.
    result += remainder * m_Noise->Noise(x, y) * m_Exponent[static_cast<size_t>(std::max(m_IntOctaves, 0))];
    return result;
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
    // Peaks where the noise crosses zero: with offset 1, noise 0 gives 1 and noise 0.5 gives 0.25
    // after squaring.
    float signal = offset - std::fabs(m_Noise->Noise(x, y));
    signal *= signal;
    float result = signal;
    for (int i = 1; i < m_IntOctaves; ++i) {
        x *= m_Lacunarity;
        y *= m_Lacunarity;
        const float weight = std::clamp(signal * gain, 0.0f, 1.0f);
        signal = offset - std::fabs(m_Noise->Noise(x, y));
        signal *= signal;
        signal *= weight;
        result += signal * m_Exponent[static_cast<size_t>(i)];
    }
    return result;
}

float FractalNoise::BrownianMotion(float x, float y) const {
    float value = 0.0f;
    int i = 0;
    for (; i < m_IntOctaves; ++i) {
        value += m_Noise->Noise(x, y) * m_Exponent[static_cast<size_t>(i)];
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    value += remainder * m_Noise->Noise(x, y) * m_Exponent[static_cast<size_t>(std::max(m_IntOctaves, 0))];
    return value;
}

} // namespace game

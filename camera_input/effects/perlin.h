#pragma once
#include <array>

namespace game {

// Classic gradient noise on tables shuffled at construction.
class Perlin {
public:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    static constexpr int N = 4096;

    // Tables drawn from a generator seeded from the engine's shared random stream.
    Perlin();
    explicit Perlin(int seed);

    float Noise(float arg) const;
    float Noise(float x, float y) const;
    float Noise(float x, float y, float z) const;

private:
    void Build(int seed);

    std::array<int, 2 * B + 2> p{};
    std::array<float, 2 * B + 2> g1{};
    std::array<std::array<float, 2>, 2 * B + 2> g2{};
    std::array<std::array<float, 3>, 2 * B + 2> g3{};
};

} // namespace game

/*
 * Computes gradient noise by blending the contributions of the lattice points around a coordinate.
 * Build fills and shuffles the tables once, and the Noise overloads then only read them. SetupOf
 * splits each coordinate into two wrapped lattice indices and the distances to them, so the
 * pattern repeats every 256 units.
 */
#include "camera_input/effects/perlin.h"

#include <climits>
#include <cmath>

#include "core/game.h"

namespace game {

namespace {

// The slope is 0 at both ends, so neighbouring cells join without a crease; 0.25 maps to 0.15625.
float SCurve(float t) { return t * t * (3.0f - 2.0f * t); }
float Lerp(float t, float a, float b) { return a + t * (b - a); }

struct Setup {
    int b0, b1;
    float r0, r1;
};

Setup SetupOf(float v) {
    // The shift makes the cast round down for negative input above -N, and as a multiple of 256 it
    // leaves the indices unchanged. For -0.25, t is 4095.75, giving b0 255, b1 0, r0 0.75 and r1
    // -0.25.
    const float t = v + static_cast<float>(Perlin::N);
    const int whole = static_cast<int>(t);
    Setup s;
    s.b0 = whole & Perlin::BM;
    s.b1 = (s.b0 + 1) & Perlin::BM;
    s.r0 = t - static_cast<float>(whole);
    s.r1 = s.r0 - 1.0f;
    return s;
}

} // namespace

Perlin::Perlin() { Build(Random::Range(0, INT_MAX)); }

Perlin::Perlin(int seed) { Build(seed); }

void Perlin::Build(int seed) {
    // One generator feeds the gradients and then the shuffle, so reordering the draws changes the
    // noise a seed gives.
    RandomGenerator random(seed);
    auto draw = [&random]() { return static_cast<float>(random.Range(0, 512) - B) / static_cast<float>(B); };
    for (int i = 0; i < B; ++i) {
        p[i] = i;
        g1[i] = draw();
        for (int j = 0; j < 2; ++j) g2[i][j] = draw();
        const float l2 = std::sqrt(g2[i][0] * g2[i][0] + g2[i][1] * g2[i][1]);
        // A zero vector has no direction and stays zero instead of being divided by 0.
        if (l2 > 0.0f)
            for (float& v : g2[i]) v /= l2;
        for (int j = 0; j < 3; ++j) g3[i][j] = draw();
        const float l3 = std::sqrt(g3[i][0] * g3[i][0] + g3[i][1] * g3[i][1] + g3[i][2] * g3[i][2]);
        if (l3 > 0.0f)
            for (float& v : g3[i]) v /= l3;
    }
    for (int i = B - 1; i > 0; --i) {
        const int j = random.Range(0, B);
        std::swap(p[i], p[j]);
    }
    // Repeating the start of each table lets the lookups add two indices, at most 255 + 255 = 510,
    // without wrapping the sum.
    for (int i = 0; i < B + 2; ++i) {
        p[B + i] = p[i];
        g1[B + i] = g1[i];
        g2[B + i] = g2[i];
        g3[B + i] = g3[i];
    }
}

// At whole numbers r0 and the blend factor are both 0, so the result is 0.
float Perlin::Noise(float arg) const {
    const Setup x = SetupOf(arg);
    const float sx = SCurve(x.r0);
    const float u = x.r0 * g1[p[x.b0]];
    const float v = x.r1 * g1[p[x.b1]];
    return Lerp(sx, u, v);
}

float Perlin::Noise(float x, float y) const {
    const Setup sx = SetupOf(x);
    const Setup sy = SetupOf(y);
    const int i = p[sx.b0];
    const int j = p[sx.b1];
    // Hashing x first and then adding y makes each corner's gradient depend on both coordinates.
    const int b00 = p[i + sy.b0];
    const int b10 = p[j + sy.b0];
    const int b01 = p[i + sy.b1];
    const int b11 = p[j + sy.b1];
    const float cx = SCurve(sx.r0);
    const float cy = SCurve(sy.r0);
    auto at2 = [](float rx, float ry, const std::array<float, 2>& g) { return rx * g[0] + ry * g[1]; };
    const float a = Lerp(cx, at2(sx.r0, sy.r0, g2[b00]), at2(sx.r1, sy.r0, g2[b10]));
    const float b = Lerp(cx, at2(sx.r0, sy.r1, g2[b01]), at2(sx.r1, sy.r1, g2[b11]));
    return Lerp(cy, a, b);
}

float Perlin::Noise(float x, float y, float z) const {
    const Setup sx = SetupOf(x);
    const Setup sy = SetupOf(y);
    const Setup sz = SetupOf(z);
    const int i = p[sx.b0];
    const int j = p[sx.b1];
    const int b00 = p[i + sy.b0];
    const int b10 = p[j + sy.b0];
    const int b01 = p[i + sy.b1];
    const int b11 = p[j + sy.b1];
    const float t = SCurve(sx.r0);
    const float sy0 = SCurve(sy.r0);
    const float sz0 = SCurve(sz.r0);
    auto at3 = [](float rx, float ry, float rz, const std::array<float, 3>& g) {
        return rx * g[0] + ry * g[1] + rz * g[2];
    };
    float u = at3(sx.r0, sy.r0, sz.r0, g3[b00 + sz.b0]);
    float v = at3(sx.r1, sy.r0, sz.r0, g3[b10 + sz.b0]);
    float a = Lerp(t, u, v);
    u = at3(sx.r0, sy.r1, sz.r0, g3[b01 + sz.b0]);
    v = at3(sx.r1, sy.r1, sz.r0, g3[b11 + sz.b0]);
    float b = Lerp(t, u, v);
    // The face at the lower z is finished here; the same four corners at the upper z give d, and
    // the last step blends the two along z.
    const float c = Lerp(sy0, a, b);
    u = at3(sx.r0, sy.r0, sz.r1, g3[b00 + sz.b1]);
    v = at3(sx.r1, sy.r0, sz.r1, g3[b10 + sz.b1]);
    a = Lerp(t, u, v);
    u = at3(sx.r0, sy.r1, sz.r1, g3[b01 + sz.b1]);
    v = at3(sx.r1, sy.r1, sz.r1, g3[b11 + sz.b1]);
    b = Lerp(t, u, v);
    const float d = Lerp(sy0, a, b);
    return Lerp(sz0, c, d);
}

} // namespace game

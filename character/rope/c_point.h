#pragma once
// One point of the rope's spiral in cylinder coordinates around the rope's forward axis.
#include <cmath>

namespace game {

struct CPoint {
    float r = 0.0f;
    float phi = 0.0f;
    float z = 0.0f;

    CPoint() = default;
    CPoint(float r_, float phi_, float z_) : r(r_ < 0.0f ? 0.0f : r_), phi(phi_), z(z_) {}

    float x() const { return r * std::cos(phi); }
    float y() const { return r * std::sin(phi); }
    // The radius never goes below 0.
    void SetR(float value) { r = value < 0.0f ? 0.0f : value; }
};

} // namespace game

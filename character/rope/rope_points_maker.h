#pragma once
// Builds the rope's spiral: a helix around the rope's forward axis that narrows to the axis at
// its far end, and the same points flattened toward the axis while the rope straightens.
#include <vector>

#include "character/rope/c_point.h"
#include "core/game.h"

namespace game {

class RopePointsMaker {
public:
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
        : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz) {}

    float distance = 0.0f;
    float phiSpeed;
    float maxR;
    float maxL;
    float dz;
    float curR = 0.0f;
    float curPhi = 0.0f;
    float curZ = 0.0f;
    std::vector<CPoint> list;
    std::vector<Vector3> points;

    // The spiral for a target `distance` away along +z, first point at the origin, last on the
    // axis at the target.
    const std::vector<Vector3>& CreateCurve(float distance);
    // The spiral's points with each radius scaled by (1 - progress).
    std::vector<Vector3> straighteningPoints(float progress) const;
};

} // namespace game

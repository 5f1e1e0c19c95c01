/*
 * Lays the curve out as radius, angle and z in list, then converts it to Cartesian points.
 * straighteningPoints reads list without changing it, so CreateCurve has to run first. The
 * returned reference is to a member that the next CreateCurve call overwrites.
 */
#include "character/rope/rope_points_maker.h"

#include <cmath>

namespace game {

const std::vector<Vector3>& RopePointsMaker::CreateCurve(float newDistance) {
    // A non-finite or negative distance draws the straight stub of a zero-length rope.
    if (!std::isfinite(newDistance) || newDistance < 0.0f) newDistance = 0.0f;
    distance = newDistance;
    float length = std::min(distance, maxL);
    int count = dz > 0.0f ? static_cast<int>(length / dz) : 0;
    float slope = maxL > 0.0f ? std::tan(maxR / maxL) : 0.0f;
    list.clear();
    list.emplace_back(0.0f, 0.0f, 0.0f);
    curR = 0.0f;
    curPhi = 0.0f;
    curZ = 0.0f;
    for (int i = 0; i < count; ++i) {
        curZ += dz;
        // The radius shrinks linearly with the length left: for length 10 and dz 3 it is slope
        // times 7, 4 and 1.
        curR = curR < 0.0f ? 0.0f : slope * (length - curZ);
        curPhi += phiSpeed;
        CPoint point;
        point.SetR(curR);
        point.phi = curPhi;
        point.z = curZ;
        list.push_back(point);
    }
    list.emplace_back(0.0f, 0.0f, distance);
    points.clear();
    points.reserve(list.size());
    for (const CPoint& p : list) points.emplace_back(p.x(), p.y(), p.z);
    return points;
}

std::vector<Vector3> RopePointsMaker::straighteningPoints(float progress) const {
    std::vector<Vector3> out;
    out.reserve(list.size());
    float keep = 1.0f - progress;
    for (const CPoint& p : list) {
        CPoint q(p.r * keep, p.phi, p.z);
        out.emplace_back(q.x(), q.y(), q.z);
    }
    return out;
}

} // namespace game

#pragma once
#include <cmath>

#include "core/game.h"

namespace game {

// Orders components by their distance to `playerPosition`, nearest first. Set the position
// before sorting:
//   DistanceComparer<BaseNPC> byDistance;
//   byDistance.playerPosition = hero->position();
//   std::sort(npcs.begin(), npcs.end(), byDistance);
template <class T>
class DistanceComparer {
public:
    virtual ~DistanceComparer() = default;

    Vector3 playerPosition;

    // Negative when a is nearer, 0 when both are as near, positive when a is farther.
    // Squared distances are compared as floats; a distance that is not a number sorts
    // first, as the engine family's float comparison does.
    virtual int Compare(const T* a, const T* b) const {
        const float da = (a->transform()->position() - playerPosition).sqrMagnitude();
        const float db = (b->transform()->position() - playerPosition).sqrMagnitude();
        if (da < db) return -1;
        if (da > db) return 1;
        if (da == db) return 0;
        if (std::isnan(da)) return std::isnan(db) ? 0 : -1;
        return 1;
    }

    // A strict weak order for std::sort.
    bool operator()(const T* a, const T* b) const { return Compare(a, b) < 0; }
};

} // namespace game

#pragma once
// A trigger inside a closed volume (a building's inside): the hero that gets in is probed out
// by a random walk until a downward ray finds the outdoor ground, and is set down above it.
#include "core/game.h"
#include "core/layers.h"

namespace game {

class DontGoTrowBuilding : public Behaviour {
    COMPONENT(DontGoTrowBuilding)
public:
    static constexpr int GroundLayer = layers::Terrain;
    static constexpr int MaxCandidates = 131;

    void OnTriggerEnter(Collider& other) override;

private:
    bool InsideVolume(const Vector3& point) const;
};

} // namespace game

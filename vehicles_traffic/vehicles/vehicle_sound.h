#pragma once
#include <memory>
#include <vector>

#include "core/game.h"

namespace game {

// A vehicle model's sounds: the gear-shift clip and the engine clips, one per gear band.
class VehicleSound : public Behaviour {
    COMPONENT(VehicleSound)
public:
    std::shared_ptr<AudioClip> GearShiftSound;
    std::vector<std::shared_ptr<AudioClip>> EngineSounds;
};

} // namespace game

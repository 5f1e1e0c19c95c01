#pragma once
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/pool/i_initable.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

// A car's interior: the door animator, the taillights, the engine, gear-shift and brake
// clips and the body renderers coloured like the car.
class CarSpecific : public VehicleSpecific, public IInitable {
    COMPONENT(CarSpecific)
public:
    static constexpr const char* LeftOpen = "LeftOpen";
    static constexpr const char* RightOpen = "RightOpen";
    static constexpr const char* EnterInCar = "EnterInCar";

    // editor values
    Ref<Animator> CarAnimator;
    float GetOutAnimationTime = 3.0f;
    float PitchOffset = 0.0f;
    std::vector<Ref<GameObject>> Taillights;
    std::shared_ptr<AudioClip> GearShiftSound;
    std::vector<std::shared_ptr<AudioClip>> EngineSounds;
    std::shared_ptr<AudioClip> BrakeSound;
    std::vector<Ref<Renderer>> BodyRenderers;

    // pooling: taken, the body is coloured like the hero's last vehicle; given back, the doors
    // are put back as the template has them.
    void Init() override;
    void DeInit() override;
};

} // namespace game

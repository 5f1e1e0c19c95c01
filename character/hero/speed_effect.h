#pragma once
// Speed lines in front of the camera: they move closer and jitter as the hero goes faster.
#include <vector>

#include "core/game.h"

namespace game {

class SpeedEffect : public Behaviour {
    COMPONENT(SpeedEffect)
public:
    std::vector<Ref<Transform>> lines;
    float minZPos = -8.0f;
    float maxZPos = -4.0f;
    float lineLocalZPos = 10.0f;
    float deltaZ = 0.5f;
    float deltaRot = 0.5f;
    float velocityForMaxEffect = 20.0f;
    float velocityForEnableEffect = 5.0f;
    Ref<Rigidbody> body;   // the hero's body; the current hero's when unset

    void Update() override;
};

} // namespace game

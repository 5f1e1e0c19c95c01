#pragma once
#include "camera_input/effects/camera_effect.h"
#include "camera_input/effects/spring.h"

namespace game {

// The kick of a heavy shot: the pitch rises by up to KickAngle degrees over KickTime and
// returns smoothly by the end of Length.
class FireKick : public CameraEffect {
    COMPONENT(FireKick)
public:
    float KickTime = 0.0f;
    float KickAngle = 0.0f;
    float diff = 0.0f;

    void OnPlay() override;
    void OnUpdate() override;
    // The pitch offset at the current time, degrees.
    float Offset() const;
};

} // namespace game

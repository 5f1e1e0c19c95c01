#pragma once
#include "camera_input/effects/camera_effect.h"

namespace game {

// The shared body of the nod and the head-shake: the camera is held where the effect began
// (eased back to the mode's position during the fade-out) while one angle swings on a sine.
// Each subclass applies the swing to its own axis.
class HeadSwing : public CameraEffect {
public:
    float Angle = 1.0f;
    float Speed = 10.0f;
    float diff = 0.0f;
    float size = 0.0f;
    Vector3 origPos;
    Vector3 currPos;

    void OnPlay() override;
    void OnUpdate() override;

protected:
    // Moves the swung angle of the camera's transform from the swing `previous` to `next`
    // (degrees), so that the mode's own rotation is kept under the swing.
    virtual void Swing(Transform* camera, float previous, float next) = 0;
};

} // namespace game

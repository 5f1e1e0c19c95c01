#pragma once
#include <optional>

#include "camera_input/input/input_filter.h"
#include "camera_input/input/input_type.h"
#include "camera_input/modes/camera_mode.h"

namespace game {

// The camera on foot: orbits a point above the hero, turns with the rotation input within
// pitch limits, keeps the hero inside an elliptical dead zone and follows it with a
// spring, swings behind the hero while it runs sideways, drifts back to the default pitch,
// swings back behind the hero after a pause in input, pulls in before walls and turns
// toward the auto-aim target while aiming. Every number comes from the current parameter
// set of the ThirdPersonConfig on the mode's object.
class ThirdPersonCameraMode : public CameraMode {
    COMPONENT(ThirdPersonCameraMode)
public:
    // editor values
    float AutoResetTimeout = 1.0f;
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool LerpFromLastPos = true;
    bool dbgRing = false;
    float AutoAimSensitivity = 1.0f;
    float AutoAimDuration = 0.2f;

    // state
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    bool hasRotated = false;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float targetVelocity = 0.0f;
    float collisionDistance = 0.0f;
    float collisionTargetDist = 0.0f;
    float currCollisionTargetDist = 0.0f;
    float collisionTargetVelocity = 0.0f;
    Vector3 targetPos;
    Vector3 lastTargetPos;
    Vector3 springVelocity;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    PositionFilter targetFilter{10, 1.0f};
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;
    Ref<GameObject> debugRing;

    Type ModeType() const override { return Type::ThirdPerson; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    void RotateCamera(const Vector2& input);
    void UpdateFollow();
    void UpdateDistance();
    Vector3 GetOffsetPos() const;
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset(Vector3& dir);
    void UpdateYRotation();
    void UpdateAutoAim();
    void UpdateCollision();

protected:
    // The mode's own parameter-set class.
    virtual void TakeModeConfig();
    // The slot's value when it is valid and of that kind.
    std::optional<bool> SlotBool(InputType type) const;
    std::optional<Vector2> SlotVector2(InputType type) const;

private:
    bool badInputLogged_ = false;
};

} // namespace game

#pragma once
#include <optional>

#include "camera_input/input/input_filter.h"
#include "camera_input/input/input_type.h"
#include "camera_input/modes/camera_mode.h"

namespace game {

// The camera while the hero glides or flies on the rope: follows like the third-person
// camera, pulls back with speed and, after a pause in stick input, turns by itself toward
// the direction of flight, faster the longer it turns. Its numbers come from the FlyConfig
// on its object, rebuilt from "Default" on every activation.
class FlyCameraMode : public CameraMode {
    COMPONENT(FlyCameraMode)
public:
    // editor values
    bool LerpFromLastPos = true;
    bool dbgRing = false;

    // state
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    Vector3 targetVelocity;
    float collisionDistance = 0.0f;
    float collisionTargetDist = 0.0f;
    float currCollisionTargetDist = 0.0f;
    float collisionTargetVelocity = 0.0f;
    float rollbackDistance = 0.0f;
    Vector3 targetPos;
    Vector3 lastTargetPos;
    Vector3 springVelocity;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    PositionFilter targetFilter{10, 1.0f};
    PositionFilter velocityFilter{10, 1.0f};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;
    Ref<GameObject> debugRing;

    Type ModeType() const override { return Type::Fly; }
    void Init() override;
    void OnActivate() override;
    void Reset() override { activateTimeout = 1.0f; }
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    void RotateCamera();
    void UpdateCollision();
    void UpdateDistance();
    void UpdateDir();
    void UpdateAutoReset();
    Vector3 GetOffsetPos() const { return OffsetFromCamera(ParamVector3("TargetOffset")); }

protected:
    // The mode's parameter sets, on activation.
    virtual void TakeModeConfig();
    // The pitch, radians up, of the held view and of the automatic turn.
    virtual float HeldPitch() const;
    // Whether the per-frame placement records the follow point as the last one.
    virtual bool RecordsLastTargetPosPerFrame() const { return true; }
    // The dead-zone follow and spring of the fixed step.
    void FollowDeadZone(const Vector3& goalPoint);
    std::optional<bool> SlotBool(InputType type) const;

private:
    bool badInputLogged_ = false;
};

} // namespace game

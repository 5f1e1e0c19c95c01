#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "camera_input/input/input_type.h"
#include "camera_input/modes/camera_mode.h"

namespace game {

// The camera package's further modes. The game itself activates none of them; its sample
// scenes do. Each writes the camera pose in PostUpdate from its parameter set.

// Reads of the input table shared by these modes: a slot's value when it is valid and of
// the kind asked for.
class TableCameraMode : public CameraMode {
    COMPONENT(TableCameraMode)
protected:
    std::optional<bool> SlotBool(InputType type) const;
    std::optional<float> SlotFloat(InputType type) const;
    std::optional<Vector2> SlotVector2(InputType type) const;
    std::optional<Vector3> SlotVector3(InputType type) const;
    // Sets the camera's field of view from "FOV".
    void ApplyFOV();
};

// First person: the camera at the target's eye point, turned by the Rotate slot.
class FPSCameraMode : public TableCameraMode {
    COMPONENT(FPSCameraMode)
public:
    float rotX = 0.0f;   // yaw, radians
    float rotY = 0.0f;   // pitch, radians, up positive
    bool targetHide = false;
    float activateTimeout = 0.0f;

    Type ModeType() const override { return Type::FPS; }
    void Init() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Reset() override;
    void PostUpdate() override;
    Vector3 EyePoint();

private:
    void ShowTarget(bool show);
};

// A free camera turned by the locked mouse and moved with W, A, S and D.
class DebugCameraMode : public TableCameraMode {
    COMPONENT(DebugCameraMode)
public:
    float rotX = 0.0f;
    float rotY = 0.0f;
    Type ModeType() const override { return Type::Debug; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;
};

// Looks at the look point once on activation and never moves the camera.
class EmptyCameraMode : public TableCameraMode {
    COMPONENT(EmptyCameraMode)
public:
    Type ModeType() const override { return Type::None; }
    void Init() override;
    void OnActivate() override;
};

// Turns the camera to look at a point over a given time, then calls back.
class LookAtCameraMode : public TableCameraMode {
    COMPONENT(LookAtCameraMode)
public:
    using OnLookAtFinished = std::function<void()>;

    Vector3 newTarget;
    Vector3 oldTarget;
    Quaternion oldRot;
    Quaternion newRot;
    Vector3 fromPosition;
    bool hasFrom = false;
    float targetTimeoutMax = 0.0f;
    float targetTimeout = 0.0f;

    Type ModeType() const override { return Type::LookAt; }
    void Init() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    void LookAt(const Vector3& point, float timeout);
    void LookAt(const Vector3& from, const Vector3& point, float timeout);
    void LookFrom(const Vector3& from, float timeout);
    int RegisterFinishCallback(OnLookAtFinished callback);
    void UnregisterFinishCallback(int id);

private:
    std::vector<std::pair<int, OnLookAtFinished>> finishedCallback;
    int nextCallbackId_ = 1;
    bool finishedRun_ = true;
};

// Orbits the look point: pan, zoom and turn from the input table, re-centred by Reset.
class OrbitCameraMode : public TableCameraMode {
    COMPONENT(OrbitCameraMode)
public:
    float rotX = 0.0f;
    float rotY = 0.0f;   // pitch, radians, up positive
    Vector3 panStart;
    bool panning = false;
    Vector3 resetTarget;
    float resetTime = 0.0f;

    Type ModeType() const override { return Type::Orbit; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

private:
    Vector3 ClampToDragLimits(const Vector3& point) const;
    Vector3 start_;
};

// Shared by the role-playing and strategy modes: a camera at a fixed pitch that follows
// the zoom, at a distance between its limits.
class ZoomPitchCameraMode : public TableCameraMode {
    COMPONENT(ZoomPitchCameraMode)
public:
    float rotX = 0.0f;      // yaw, radians
    float pitchDeg = 0.0f;  // downward pitch, degrees
    float distance = 10.0f;

    // Zoom's place between its limits: 0 nearest, 1 farthest.
    float ZoomT() const;
    float GoalPitch() const;

protected:
    void StartZoomPitch();
    void UpdateZoom();
    void UpdatePitchAndYaw();
    void PlaceCamera();
};

// Role-playing: follows the target's point with a dead zone and spring.
class RPGCameraMode : public ZoomPitchCameraMode {
    COMPONENT(RPGCameraMode)
public:
    Vector3 followPoint;
    Vector3 springVelocity;

    Type ModeType() const override { return Type::RPG; }
    void Init() override;
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;
};

// Strategy: a look point over a map, panned by the stick, by dragging and at the screen
// border, kept within the map.
class RTSCameraMode : public ZoomPitchCameraMode {
    COMPONENT(RTSCameraMode)
public:
    Vector3 dragStart;
    bool dragging = false;
    Vector3 momentum;

    Type ModeType() const override { return Type::RTS; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

    Vector3 ClampToMap(const Vector3& point) const;
};

} // namespace game

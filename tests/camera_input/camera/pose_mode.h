#pragma once
#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"

namespace camera_test {

using namespace game;

// A mode that puts the camera at a fixed pose every frame.
class PoseMode : public CameraMode {
    COMPONENT(PoseMode)
public:
    Type type = Type::Debug;
    Vector3 pos;
    Vector3 lookAt;
    float fov = 60.0f;
    bool writeRotation = true;   // off: the camera keeps the rotation it has, as a mode that
                                 // reads its view back from the camera does
    int inits = 0, activations = 0, deactivations = 0, posts = 0, fixedSteps = 0, frames = 0;

    Type ModeType() const override { return type; }
    void Init() override {
        CameraMode::Init();
        ++inits;
    }
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
    void GameUpdate() override { ++frames; }
    void FixedStepUpdate() override { ++fixedSteps; }
    void PostUpdate() override {
        ++posts;
        Transform* t = VelmoCamera->transform();
        t->set_position(pos);
        if (writeRotation) t->set_rotation(Quaternion::LookRotation(lookAt - pos));
        VelmoCamera->fieldOfView = fov;
    }
};

} // namespace camera_test

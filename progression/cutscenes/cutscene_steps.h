#pragma once
// The steps a cutscene's frames are made of: the hero walking to a point on the navigation
// mesh, the camera held at a point, the cutscene panel's colour fading.
#include "camera_input/input/input_filter.h"
#include "progression/cutscenes/cutscene_manager.h"

namespace game {

class CameraMode;

// Walks the hero to EndPosition: his input no longer drives him (the Player component is
// off) and his navigation agent finds the way; the step ends itself within DistanceToPoint
// of the point. A hero or point destroyed meanwhile ends the step (logged).
class CutscenePlayerMoveToPoint : public Cutscene {
    COMPONENT(CutscenePlayerMoveToPoint)
public:
    static constexpr float RepathPeriod = 0.25f;

    // editor values
    float MoveSpeed = 1.0f;
    Ref<Transform> StartPosition;   // not used
    Ref<Transform> EndPosition;
    float DistanceToPoint = 0.5f;

    Ref<Transform> playerTransform;
    Ref<Player> player;
    Ref<NavMeshAgent> agent;
    InputFilter velocityFilter{10, 1.0f};

    void StartScene() override;
    void EndScene(bool isCheck) override;
    void Update() override;

private:
    // The periodic check of the walk: ends it at the point, else heads the agent there.
    // Returns false when the step ended.
    bool CheckWalk();
    float repathTimer_ = 0.0f;
};

// Holds the game camera at CameraPosition with a camera mode of its own taken from the pool
// (CameraMode is its template), aimed at the hero. When the next frame holds the camera too,
// the camera stays with the cutscene between the two; otherwise the camera manager's start
// mode comes back when the step ends.
class CustscenCameraControl : public Cutscene {
    COMPONENT(CustscenCameraControl)
public:
    // editor values
    Ref<GameObject> CameraMode;      // template of a camera mode
    Ref<Transform> Target;
    Ref<Transform> CameraPosition;   // where the camera is held (and how it is turned)

    Ref<Transform> cameraTransform;
    Ref<game::CameraMode> cameraMode;   // the pooled instance
    bool isChangeMode = false;

    void StartScene() override;
    void EndScene(bool isCheck) override;
    void LateUpdate() override;

private:
    void HoldCamera();
    bool warned_ = false;
};

// Fades the cutscene panel's image from StartColor towards EndColor, faster as time goes,
// and ends itself after TimeOut seconds; the image is clear again when it ends.
class AnimatePanel : public Cutscene {
    COMPONENT(AnimatePanel)
public:
    // editor values
    Color StartColor = Color::clear;
    Color EndColor = Color::black;
    float TimeOut = 1.0f;
    float Speed = 1.0f;

    Color CurrentColor = Color::clear;
    float timer = 0.0f;
    Ref<Image> img;

    void StartScene() override;
    void EndScene(bool isCheck) override;
    void Update() override;
};

} // namespace game

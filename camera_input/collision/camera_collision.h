#pragma once
#include <memory>
#include <string>

#include "camera_input/collision/simple_collision.h"
#include "camera_input/collision/spherical_collision.h"
#include "camera_input/collision/target_collision.h"
#include "camera_input/collision/view_collision.h"
#include "camera_input/collision/volumetric_collision.h"
#include "core/game.h"

namespace game {

class CollisionConfig;

// The camera collision query of the modes: how far behind the look point the camera may
// stand and how far the look point may stay from the hero's head, with the strategy the
// current "CollisionAlgorithm" names. Also switches the camera's near clip plane close in
// when the camera is pushed near the hero. Its parameter sets come from the CollisionConfig
// on its own object.
class CameraCollision : public Behaviour {
    COMPONENT(CameraCollision)
public:
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    // The component that woke last, or none.
    static CameraCollision* Instance();

    CameraCollision() = default;
    // A copy takes the editor values; its strategies are made when it wakes.
    CameraCollision(const CameraCollision& other);

    // state
    Ref<Camera> velmoCamera;
    Ref<Config> config;
    bool Enabled = true;
    float standartNeapClipPlane = 0.0f;
    float cameraNearClipPlanes = 0.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ProcessCollision(const Vector3& cameraTarget, const Vector3& targetHead, const Vector3& dir, float distance,
                          float& collisionTarget, float& collisionDistance);
    void Enable(bool status) { Enabled = status; }

    float GetClipSpeed() const;
    float GetReturnSpeed() const;
    float GetTargetClipSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetHeadOffset() const;
    float GetRaycastTolerance() const;

    ViewCollision::CollisionClass GetCollisionClass(const Collider* collider) const;
    void SetCollisionConfig(const std::string& name);
    // "Simple", "Spherical" or "Volumetric"; none for another name.
    ViewCollision* GetCollisionAlgorithm(const std::string& name) const;

private:
    // The game camera; taken from the manager when the manager woke after this component.
    Camera* GameCamera();
    float Float(const char* key) const;
    std::string Text(const char* key) const;

    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    bool missingStrategyLogged_ = false;
    static inline Ref<CameraCollision> instance_;
};

} // namespace game

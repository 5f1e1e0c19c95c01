#pragma once
#include "core/game.h"
#include "vehicles_traffic/vehicles/vehicle_list.h"

namespace game {

// The model-specific interior of a vehicle: the seat skeletons of a driver, the model's size
// and driving forces. A pooled object the vehicle takes while someone gets in or drives.
class VehicleSpecific : public Behaviour {
    COMPONENT(VehicleSpecific)
public:
    // editor values
    VehicleList Name = VehicleList::None;
    Ref<Transform> Skeleton;
    Ref<Transform> SkeletonDead;
    Vector3 DriverStatusPosition = Vector3::zero;
    Vector3 DriverStatusRotation = Vector3::zero;
    Ref<Transform> PlayerOnlySkeleton;
    Ref<Transform> PlayerOnlyDeadSkeleton;
    Vector3 PlayerDriverStatusPosition = Vector3::zero;
    Vector3 PlayerDriverStatusRotation = Vector3::zero;
    bool ShowDriverStatusesPoint = false;
    float MaxLength = 3.0f;
    float MaxHeight = 2.0f;
    float MaxWidth = 2.5f;
    bool HasRadio = true;
    float forceGetOutAnimationLength = 3.0f;
    int PullForce = 300000;
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60;
    Vector3 ArrowPosOffset = Vector3::zero;

    // The hero's own seat skeletons when the model has them, else the common ones.
    Transform* PlayerSkeleton() const { return PlayerOnlySkeleton ? PlayerOnlySkeleton.get() : Skeleton.get(); }
    Transform* PlayerDeadSkeleton() const {
        return PlayerOnlyDeadSkeleton ? PlayerOnlyDeadSkeleton.get() : SkeletonDead.get();
    }

    // found seat skeletons
    Ref<Transform> playerSkeletonInHierarchy;
    Ref<Transform> skeletonInHierarchy;
    bool skeletonsFound = false;
};

} // namespace game

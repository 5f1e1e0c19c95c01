// The bicycle: a light frame (500 kg while ridden) on two wheel colliders, pedalled through
// its controller, with the rider rig the hero's skeleton is swapped onto and the animator that
// plays pedalling, steering and seating.
#include "content/layers.h"
#include "content/templates/ground_vehicles.h"
#include "content/templates/hero.h"
#include "content/templates/vehicle_parts.h"
#include "vehicles_traffic/bicycle/bike_animator_controller.h"
#include "vehicles_traffic/bicycle/bike_controller.h"
#include "vehicles_traffic/motorcycle/bike_trigger.h"
#include "vehicles_traffic/vehicles/drivable_bike.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/wheels/simple_wheel_controller.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace content {

using namespace game;
using vehicle_parts::Marker;

namespace {

// Builds the bicycle's templates: a controller, an interior with the rider rig, and the bike that
// points to both. The controller and interior are made first, because the bike's vehicle component
// stores pointers to them. The animator, the rider trigger component and the wheels are left
// switched off in the finished template, so a ride depends on something turning them on.
constexpr float kWheelRadius = 0.34f;
constexpr float kAxle = 0.55f;

// The three states form a loop driven by two flags: Enter leads from Idle to Mount, Sit from Mount
// to Ride, and clearing Sit leads from Ride back to Idle.
std::shared_ptr<AnimatorController> BikeAnimator() {
    AnimatorControllerBuilder b("Bicycle");
    b.Float("Steer", 0.5f).Float("Speed", 0.0f).Int("Direction", 0);
    b.Bool("Revers", false).Bool("Sit", false).Bool("Enter", false);
    b.Layer("Base Layer");
    b.State("Idle").Clip(AnimationClip::Create("BikeIdle", 1.0f, true)).Transition("Mount").If("Enter").Duration(0.1f);
    b.State("Mount").Clip(AnimationClip::Create("BikeMount", 0.5f, false)).Transition("Ride").If("Sit").Duration(0.1f);
    // Speed scales the clip's playback and starts at 0, so the pedals stand still until a value is
    // set.
    b.State("Ride").Clip(AnimationClip::Create("BikePedal", 1.0f, true)).SpeedParameter("Speed")
        .Transition("Idle").IfNot("Sit").Duration(0.1f);
    b.DefaultState("Idle");
    return b.Build();
}

GameObject* BuildController(Scene& scene) {
    GameObject* root = scene.CreateTemplate("BicycleController");
    auto* controller = root->AddComponent<BikeController>();
    controller->VehicleType = VehicleType::Bicycle;
    controller->EngineTorque = 400.0f;
    controller->Brake = 800.0f;
    // The same half second as the length of the BikeMount clip; a change to one calls for a look
    // at the other.
    root->AddComponent<BikeAnimatorController>()->TimeToSit = 0.5f;
    return root;
}

VehicleSpecific* BuildInterior(Scene& scene) {
    GameObject* root = scene.CreateTemplate("BicycleInterior");
    auto* interior = root->AddComponent<VehicleSpecific>();
    interior->Name = VehicleList::Bike;
    interior->HasRadio = false;
    interior->Skeleton = Marker("RiderSkeleton", root->transform(), {0, 0.7f, -0.2f});
    interior->SkeletonDead = Marker("RiderSkeletonDead", root->transform(), {0, 0.6f, -0.2f});
    interior->PlayerDriverStatusPosition = Vector3(0, 1.0f, -0.2f);
    interior->MaxLength = 1.8f;
    interior->MaxHeight = 1.2f;
    interior->MaxWidth = 0.6f;
    // The rider rig the hero's skeleton is swapped onto while he pedals.
    GameObject* rider = GameObject::Create("RiderRig", root->transform());
    // Shares z -0.2 with the skeleton markers above, which keeps the rig in line with the seat.
    rider->transform()->set_localPosition({0, -0.3f, -0.2f});
    BuildHeroRig(rider->transform());
    interior->PlayerOnlySkeleton = rider->transform();
    return interior;
}

} // namespace

GameObject* BuildBicycleTemplates(Scene& scene) {
    // A repeated call gets the existing template and builds no second controller or interior.
    if (GameObject* built = scene.FindTemplate("Bicycle")) return built;
    GameObject* controllerTemplate = BuildController(scene);
    VehicleSpecific* interior = BuildInterior(scene);

    GameObject* bike = scene.CreateTemplate("Bicycle");
    bike->layer = layers::BigDynamic;
    auto* body = bike->AddComponent<Rigidbody>();
    body->set_mass(60.0f);
    body->drag = 0.1f;
    body->angularDrag = 1.0f;
    // Leaves physics free to turn the body only about Y. Two wheels in one line give no sideways
    // support, so without the Z freeze the bike would tip over.
    body->set_constraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto* animator = bike->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(BikeAnimator());
    animator->set_enabled(false);
    auto* vehicle = bike->AddComponent<DrivableBike>();
    vehicle->animator = animator;
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->VehicleSpecificPrefab = interior;
    vehicle->MaxSpeed = 30.0f;
    vehicle->Acceleration = 1.0f;
    vehicle->MaxAcceptableWaterHigh = 0.5f;
    vehicle->ExitLeftMinDistance = 1.0f;
    vehicle->ExitRightMinDistance = 1.0f;
    vehicle->DamagingFromCollision = false;

    const Vector3 size(0.5f, 0.6f, 1.7f);
    vehicle_parts::StatusBody(scene, *vehicle, Vector3(0, 0.6f, 0), size, 60.0f, "BicycleWreck");
    vehicle_parts::Sensors(*vehicle, size);
    vehicle_parts::SimpleModel(*vehicle, Vector3(0, 0.6f, 0), size, "BicycleFrame#colored");
    vehicle->BodyMaterials = {Material::Create("Standard", "BicycleGreen"), Material::Create("Standard", "BicycleBlue")};

    GameObject* sensors = GameObject::Create("RiderSensors", bike->transform());
    GameObject* trigger = GameObject::Create("BikeTrigger", sensors->transform());
    trigger->layer = layers::CollisionSensor;
    auto* triggerBox = trigger->AddComponent<BoxCollider>();
    triggerBox->set_isTrigger(true);
    // Half a unit high around y 1.5, the box covers heights 1.25 to 1.75, above the driver's
    // status point at 1.0.
    triggerBox->set_center({0, 1.5f, 0});
    triggerBox->set_size({0.5f, 0.5f, 0.5f});
    auto* riderTrigger = trigger->AddComponent<BikeTrigger>();
    riderTrigger->set_enabled(false);
    vehicle->BikeTrigger = riderTrigger;
    vehicle->DriverStatPoint = Marker("DriverStatPoint", bike->transform(), {0, 1.0f, -0.2f});

    GameObject* wheels = GameObject::Create("Wheels", bike->transform());
    auto* steering = wheels->AddComponent<SteeringWheels>();
    for (bool front : {true, false}) {
        GameObject* w = GameObject::Create(front ? "Front" : "Rear", wheels->transform());
        // The wheels stand 0.55 ahead of and behind the origin, which gives a wheelbase of 1.1.
        w->transform()->set_localPosition({0, 0.0f, front ? kAxle : -kAxle});
        auto* collider = w->AddComponent<WheelCollider>();
        collider->radius = kWheelRadius;
        collider->suspensionDistance = 0.15f;
        GameObject::Create("Model", w->transform());
        w->AddComponent<SimpleWheelController>()->IsBikeWheel = true;
        // Only the front collider joins the steering list; the rear wheel just rolls behind.
        if (front) steering->Wheels.emplace_back(collider);
    }
    // Switching off the parent takes both wheel colliders out of the simulation at once.
    wheels->SetActive(false);
    vehicle->Wheels = wheels;
    // Takes half extents, here 0.25 across and 0.85 along, so the points follow the size above.
    vehicle_parts::Points(*vehicle, size.x * 0.5f, 0.9f, size.z * 0.5f);
    return bike;
}

} // namespace content

// The motorcycle: a 150 kg bike (500 kg while ridden) on two wheel colliders, its controller,
// its interior with the rider model, the rider trigger and the rider's gun.
#include "character/ik/my_custom_ik.h"
#include "content/layers.h"
#include "content/templates/ground_vehicles.h"
#include "content/templates/hero.h"
#include "content/templates/vehicle_parts.h"
#include "vehicles_traffic/guns/motorcycle_gun_controller.h"
#include "vehicles_traffic/motorcycle/bike_trigger.h"
#include "vehicles_traffic/motorcycle/motorcicle_hands_position_controller.h"
#include "vehicles_traffic/motorcycle/motorcycle_controller.h"
#include "vehicles_traffic/motorcycle/motorcycle_driver_body_behavior.h"
#include "vehicles_traffic/motorcycle/motorcycle_details.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"
#include "vehicles_traffic/wheels/motorcycle_fake_wheel_controller.h"
#include "vehicles_traffic/wheels/simple_wheel_controller.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace content {

using namespace game;
using vehicle_parts::Marker;

namespace {

// Wheel radius, and the distance of each axle from the bike's middle, in metres: the wheels stand
// at +0.65 and -0.65, 1.3 m apart. The interior places its front wheel point by the same kAxle,
// which keeps it in line with the front wheel collider.
constexpr float kWheelRadius = 0.32f;
constexpr float kAxle = 0.65f;

// Engine and brake have their own audio sources on separate children, so both can sound at once.
// The engine's is set to loop, the brake's is not.
GameObject* BuildController(Scene& scene) {
    GameObject* root = scene.CreateTemplate("MotorcycleController");
    auto* controller = root->AddComponent<MotorcycleController>();
    controller->VehicleType = VehicleType::Motorbike;
    auto* engine = GameObject::Create("Engine", root->transform())->AddComponent<AudioSource>();
    engine->loop = true;
    controller->EngineAudioSource = engine;
    controller->BrakeAudioSource = GameObject::Create("Brake", root->transform())->AddComponent<AudioSource>();
    return root;
}

// The rider model: the hero's rig on the seat, the arms reaching for the grips, head and chest
// following the view and the arms the handlebar.
void BuildRider(Transform* interior, Transform* helm) {
    // The order matters: the rig has to exist before its bones can be looked up, the arms have to
    // be set before their middle pose is taken, and the turned poses are worked out from that
    // middle pose.
    GameObject* model = GameObject::Create("RiderModel", interior);
    model->transform()->set_localPosition({0, -0.25f, -0.15f});
    std::map<HumanBodyBones, std::string> rig = BuildHeroRig(model->transform());
    // Finds a bone in two steps: the rig's map gives its object name, then a depth-first walk from
    // the model finds the first object of that name. The result is null if the rig lacks the bone
    // or no object carries the name, so callers must allow for a missing bone.
    auto find = [&](HumanBodyBones b) -> Transform* {
        auto found = rig.find(b);
        if (found == rig.end()) return nullptr;
        std::vector<Transform*> stack{model->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject()->name == found->second) return t;
            for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
        }
        return nullptr;
    };
    auto* ik = model->AddComponent<MyCustomIK>();
    for (bool right : {true, false}) {
        MyCustomIK::Limb limb;
        limb.LimbName = right ? "RightArm" : "LeftArm";
        limb.upperArm = find(right ? HumanBodyBones::RightUpperArm : HumanBodyBones::LeftUpperArm);
        limb.forearm = find(right ? HumanBodyBones::RightLowerArm : HumanBodyBones::LeftLowerArm);
        limb.hand = find(right ? HumanBodyBones::RightHand : HumanBodyBones::LeftHand);
        // The grips hang on the handlebar, 0.35 m to either side, so the hands' targets move as it
        // turns. The elbow targets hang on the rider model instead, out to the side and behind,
        // and do not follow the steering.
        limb.target = Marker(right ? "GripRight" : "GripLeft", helm, {right ? 0.35f : -0.35f, 0, 0});
        limb.elbowTarget = Marker(right ? "ElbowRight" : "ElbowLeft", model->transform(), {right ? 0.6f : -0.6f, 1.2f, -0.3f});
        ik->Limbs.push_back(limb);
    }
    auto* body = model->AddComponent<MotorcycleDriverBodyBehavior>();
    body->Head = find(HumanBodyBones::Head);
    body->Chest = find(HumanBodyBones::Chest);
    body->Spine = find(HumanBodyBones::Spine);
    auto* hands = model->AddComponent<MotorcicleHandsPositionController>();
    // The left arm goes first, and within an arm the upper bone before the lower. The four
    // arguments share one type, so a swapped pair would still compile.
    hands->SetArms(find(HumanBodyBones::LeftUpperArm), find(HumanBodyBones::LeftLowerArm),
                   find(HumanBodyBones::RightUpperArm), find(HumanBodyBones::RightLowerArm));
    hands->SteeringWheel = helm;
    // The same 40 degrees as the interior's HelmAngle; change both together.
    hands->MaxSteeringAngle = 40.0f;
    // The three poses: the rig's rest pose in the middle, the arms swung 20 degrees each way.
    hands->SetMiddlePosition();
    // The loops go over pointers so that the poses are written into the controller's own arms and
    // not into copies.
    for (auto* arm : {&hands->LeftArm, &hands->RightArm})
        for (auto* handler : {&arm->Upperarm, &arm->Forearm}) {
            // The turned poses are offsets from the recorded rest rotation, so SetMiddlePosition
            // has to run first. A rest yaw of 10 degrees gives -10 for the left turn and 30 for
            // the right.
            const Vector3 rest = handler->MiddleState.rotation;
            handler->TurnLeftState.Record(rest + Vector3(0, -20, 0));
            handler->TurnRightState.Record(rest + Vector3(0, 20, 0));
        }
    hands->spine.spineTransform = body->Spine;
    hands->spine.chestTransform = body->Chest;
    // Without a spine or chest bone the zero position keeps its default value. The maximum
    // positions are taken from the zero ones, 5 cm to the side, and so have to be set after them.
    if (body->Spine) hands->spine.zeroSpinePosition = body->Spine->localPosition();
    if (body->Chest) hands->spine.zeroChestPosition = body->Chest->localPosition();
    hands->spine.maxSpinePosition = hands->spine.zeroSpinePosition + Vector3(0.05f, 0, 0);
    hands->spine.maxChestPosition = hands->spine.zeroChestPosition + Vector3(0.05f, 0, 0);
}

// The interior is a template of its own that the bike refers to. It holds what goes with the
// rider: the handlebar, the front wheel that is shown, the rider model and the measurements for
// getting on and off.
MotorcycleSpecific* BuildInterior(Scene& scene) {
    GameObject* root = scene.CreateTemplate("MotorcycleInterior");
    auto* interior = root->AddComponent<MotorcycleSpecific>();
    interior->Name = VehicleList::MotoCrosser;
    interior->HasRadio = false;
    interior->Skeleton = Marker("RiderSkeleton", root->transform(), {0, 0.75f, -0.15f});
    interior->SkeletonDead = Marker("RiderSkeletonDead", root->transform(), {0, 0.7f, -0.15f});
    interior->PlayerDriverStatusPosition = Vector3(0, 1.0f, -0.15f);
    interior->MaxLength = 2.0f;
    interior->MaxHeight = 1.4f;
    interior->MaxWidth = 0.8f;
    interior->GetOutAnimationTime = 1.0f;
    GameObject* helm = GameObject::Create("Helm", root->transform());
    // The handlebar has to be in place before BuildRider, which hangs the grips on it. With the
    // grips' own offsets the hands reach for points 1.05 m up, 0.5 m ahead and 0.35 m to each
    // side.
    helm->transform()->set_localPosition({0, 1.05f, 0.5f});
    interior->Helm = helm;
    interior->HelmAngle = 40.0f;
    interior->MaxLeanAngle = 35.0f;
    Transform* point = Marker("FrontWheelPoint", root->transform(), {0, 0.0f, kAxle});
    interior->FrontWheelPoint = point;
    GameObject::Create("FakeFrontWheel", point)->AddComponent<MotorcycleFakeWheelController>();
    BuildRider(root->transform(), helm->transform());
    // Found by the name BuildRider gives the model, so the two strings must match and the search
    // must come after the build.
    interior->PlayerOnlySkeleton = root->transform()->Find("RiderModel");
    return interior;
}

} // namespace

GameObject* BuildMotorcycleTemplates(Scene& scene) {
    // A second call returns the finished bike, so its controller, interior and gun templates are
    // not built twice.
    if (GameObject* built = scene.FindTemplate("Motorcycle")) return built;
    // The parts come before the bike because its vehicle component stores pointers to them.
    GameObject* controllerTemplate = BuildController(scene);
    MotorcycleSpecific* interior = BuildInterior(scene);
    GameObject* gunTemplate = scene.CreateTemplate("MotorcycleGun");
    auto* gun = gunTemplate->AddComponent<MotorcycleGunController>();

    GameObject* bike = scene.CreateTemplate("Motorcycle");
    bike->layer = layers::BigDynamic;
    auto* body = bike->AddComponent<Rigidbody>();
    body->set_mass(150.0f);
    body->drag = 0.05f;
    body->angularDrag = 1.0f;
    // Parked, it stands on its stand: no tipping either way.
    body->set_constraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto* vehicle = bike->AddComponent<DrivableMotorcycle>();
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->VehicleSpecificPrefab = interior;
    vehicle->GunController = gun;
    vehicle->MaxSpeed = 120.0f;
    vehicle->Acceleration = 1.0f;
    vehicle->MaxAcceptableWaterHigh = 0.5f;
    vehicle->ExitLeftMinDistance = 1.0f;
    vehicle->ExitRightMinDistance = 1.0f;
    vehicle->ExitUpMinDistance = 2.0f;
    vehicle->ToSitPositionLerpTic = 0.2f;

    // One size feeds the status body, the sensors, the visible model and the entry points, so a
    // change here keeps them in agreement. The points take half of the width and length: 0.3 m and
    // 0.95 m from the middle.
    const Vector3 size(0.6f, 0.7f, 1.9f);
    vehicle_parts::StatusBody(scene, *vehicle, Vector3(0, 0.6f, 0), size, 100.0f, "MotorcycleWreck");
    vehicle_parts::Sensors(*vehicle, size);
    vehicle_parts::SimpleModel(*vehicle, Vector3(0, 0.6f, 0), size, "MotorcycleBody#colored");
    vehicle->BodyMaterials = {Material::Create("Standard", "MotorcycleRed"), Material::Create("Standard", "MotorcycleBlack")};

    // The rider trigger: around the rider's chest, clear of the frame and the ground.
    GameObject* sensors = GameObject::Create("RiderSensors", bike->transform());
    GameObject* trigger = GameObject::Create("BikeTrigger", sensors->transform());
    trigger->layer = layers::CollisionSensor;
    auto* triggerBox = trigger->AddComponent<BoxCollider>();
    triggerBox->set_isTrigger(true);
    // The box is half a metre high around 1.5 m, so it runs from 1.25 to 1.75 m, above the
    // handlebar at 1.05 m.
    triggerBox->set_center({0, 1.5f, 0});
    triggerBox->set_size({0.5f, 0.5f, 0.6f});
    auto* riderTrigger = trigger->AddComponent<BikeTrigger>();
    // The parked bike has no rider, so the component starts disabled; the vehicle keeps a
    // reference through which it can be reached.
    riderTrigger->set_enabled(false);
    vehicle->BikeTrigger = riderTrigger;
    // The same spot as the interior's PlayerDriverStatusPosition; move the two together.
    vehicle->DriverStatPoint = Marker("DriverStatPoint", bike->transform(), {0, 1.0f, -0.15f});

    GameObject* wheels = GameObject::Create("Wheels", bike->transform());
    auto* steering = wheels->AddComponent<SteeringWheels>();
    // Both wheels are built alike and differ in name and in the sign of kAxle. The front one alone
    // joins the steering list, so the rear wheel keeps its direction.
    for (bool front : {true, false}) {
        GameObject* w = GameObject::Create(front ? "Front" : "Rear", wheels->transform());
        w->transform()->set_localPosition({0, 0.0f, front ? kAxle : -kAxle});
        auto* collider = w->AddComponent<WheelCollider>();
        collider->radius = kWheelRadius;
        collider->suspensionDistance = 0.2f;
        GameObject::Create("Model", w->transform());
        w->AddComponent<SimpleWheelController>()->IsBikeWheel = true;
        if (front) steering->Wheels.emplace_back(collider);
    }
    // The wheels are switched off as a group under one parent, once their components are in place.
    // The parked bike does not roll on them; they have to be activated before it can be ridden.
    wheels->SetActive(false);
    vehicle->Wheels = wheels;
    vehicle_parts::Points(*vehicle, size.x * 0.5f, 0.9f, size.z * 0.5f);
    return bike;
}

} // namespace content

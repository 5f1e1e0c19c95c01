// The robots that turn into cars and their car form: a 1.4 t sports car whose status is the
// robot's, and the robot with 300 health that climbs out of it to hunt the hero.
#include "content/templates/robot_car.h"

#include <string>

#include "character/damage/damage_types.h"
#include "character/sensors/water_sensor.h"
#include "combat/npc/base_npc.h"
#include "content/layers.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_smart_controller.h"
#include "content/templates/police_car.h"
#include "content/templates/vehicle_wrecks.h"
#include "vehicles_traffic/controllers/car_controller.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/transformers/car_transformer.h"
#include "vehicles_traffic/transformers/drivable_car_for_transformer.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "vehicles_traffic/transformers/transformer_autopilot.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"
#include "vehicles_traffic/wheels/simple_wheel_controller.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace content {

using namespace game;

namespace {

// Shared by the wheel colliders and the wreck's shape, so that both stand on wheels of one size.
constexpr float kWheelRadius = 0.35f;
// Width, height and length in metres. The body collider, the interior's limits, the wreck and the
// robot's transformation box all draw on it, so changing it resizes them together.
const Vector3 kCarBody{1.9f, 0.7f, 4.4f};

// Makes an empty object whose only use is its place, and returns the transform that the vehicle's
// fields refer to.
Transform* Marker(const char* name, Transform* parent, const Vector3& local) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->set_localPosition(local);
    return marker->transform();
}

// Builds a whole car under one name prefix: "RobotCar" gives "RobotCarController",
// "RobotCarInterior", "RobotCarWreck" and the car itself. The controller and interior come first
// because the car refers to them. It does not look for an earlier build, so that check belongs to
// the caller.
GameObject* BuildCarForm(Scene& scene, const std::string& name) {
    GameObject* controllerTemplate = scene.CreateTemplate(name + "Controller");
    auto* controller = controllerTemplate->AddComponent<CarController>();
    controller->ConfigName = "Default";
    controller->VehicleType = VehicleType::Car;
    auto* engine = GameObject::Create("Engine", controllerTemplate->transform())->AddComponent<AudioSource>();
    engine->loop = true;
    controller->EngineAudioSource = engine;
    controller->BrakeAudioSource = GameObject::Create("Brake", controllerTemplate->transform())->AddComponent<AudioSource>();

    GameObject* interiorRoot = scene.CreateTemplate(name + "Interior");
    auto* interior = interiorRoot->AddComponent<CarSpecific>();
    interior->Name = VehicleList::Universal;
    interior->Skeleton = Marker("DriverSkeleton", interiorRoot->transform(), {-0.4f, 0.3f, 0.1f});
    interior->SkeletonDead = Marker("DriverSkeletonDead", interiorRoot->transform(), {-0.4f, 0.2f, 0.1f});
    // Length and width follow the body box, but the height is set apart: the box is only 0.7 m
    // high, while the car with its cabin counts as 1.4 m.
    interior->MaxLength = kCarBody.z;
    interior->MaxHeight = 1.4f;
    interior->MaxWidth = kCarBody.x;
    interior->GetOutAnimationTime = 0.5f;

    GameObject* car = scene.CreateTemplate(name);
    car->layer = layers::BigDynamic;
    auto* body = car->AddComponent<Rigidbody>();
    body->set_mass(1400.0f);
    body->drag = 0.05f;
    body->angularDrag = 0.5f;
    auto* vehicle = car->AddComponent<DrivableCarForTransformer>();
    // The controller and interior are referred to as templates of their own, not placed under the
    // car.
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->VehicleSpecificPrefab = interior;
    vehicle->HasEnterAnim = vehicle->HasExitAnim = false;
    vehicle->MaxSpeed = 120.0f;
    vehicle->MaxAcceptableWaterHigh = 0.6f;
    vehicle->ToSitPositionLerpTic = 0.1f;

    GameObject* status = GameObject::Create("Body", car->transform());
    status->layer = layers::BigDynamic;
    auto* box = status->AddComponent<BoxCollider>();
    // Half the body's height, so the box stands on the car's origin and spans y from 0 to 0.7 m.
    box->set_center({0, 0.35f, 0});
    box->set_size(kCarBody);
    auto* vehicleStatus = status->AddComponent<VehicleStatus>();
    // Maximum and current health are set together so that the car starts full. The figure equals
    // the 300 given to the robot below, so both forms start with the same health.
    vehicleStatus->Health.Max = 300.0f;
    vehicleStatus->Health.Current = 300.0f;
    // The wreck's 2.9 and 1.6 equal the spacing of the wheels placed below, 1.45 + 1.45 lengthwise
    // and 0.8 + 0.8 across; move the wheels and these have to follow.
    WireVehicleStatus(*vehicleStatus, car->transform(), Vector3(0, 0.9f, 1.6f),
                      BuildCarWreckTemplate(scene, name + "Wreck", CarShape{kCarBody, 2.9f, 1.6f, kWheelRadius}),
                      BuildVehicleFireTemplates(scene));

    GameObject* source = GameObject::Create("VehicleSource", car->transform());
    source->layer = layers::CollisionSensor;
    auto* sourceBox = source->AddComponent<BoxCollider>();
    sourceBox->set_isTrigger(true);
    sourceBox->set_center({0, 0.5f, 0});
    // Larger than the body by 0.2 m at each side and each end, so the trigger can be touched from
    // outside the solid box.
    sourceBox->set_size({2.3f, 1.6f, 4.8f});
    source->AddComponent<VehicleSource>();

    GameObject* water = GameObject::Create("WaterSensor", car->transform());
    water->layer = layers::CollisionSensor;
    auto* waterBox = water->AddComponent<BoxCollider>();
    waterBox->set_isTrigger(true);
    waterBox->set_center({0, 0.3f, 0});
    // Kept well inside the body, with y from 0.1 to 0.5 m, so water has to rise to the car itself
    // before it meets this box.
    waterBox->set_size({1.0f, 0.4f, 2.0f});
    vehicle->WaterSensor = water->AddComponent<WaterSensor>();

    // Names and places are matched by index, and the front pair must come first because the loop
    // below picks the steering wheels by number.
    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    const Vector3 places[] = {{-0.8f, 0, 1.45f}, {0.8f, 0, 1.45f}, {-0.8f, 0, -1.45f}, {0.8f, 0, -1.45f}};
    GameObject* wheels = GameObject::Create("Wheels", car->transform());
    auto* steering = wheels->AddComponent<SteeringWheels>();
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(names[i], wheels->transform());
        w->transform()->set_localPosition(places[i]);
        auto* collider = w->AddComponent<WheelCollider>();
        collider->radius = kWheelRadius;
        collider->suspensionDistance = 0.3f;
        GameObject::Create("Model", w->transform());
        w->AddComponent<SimpleWheelController>();
        // Only indices 0 and 1, the front wheels, are handed to the steering; the rear pair keeps
        // straight.
        if (i < 2) steering->Wheels.emplace_back(collider);
    }
    // The wheels are switched off as a group once they are complete, and the vehicle keeps the
    // reference through which they can be switched on.
    wheels->SetActive(false);
    vehicle->Wheels = wheels;

    GameObject* points = GameObject::Create("Points", car->transform());
    // Slightly below the car's origin: a low centre of mass makes the car harder to tip over in
    // turns.
    vehicle->VehiclePoints.CenterOfMass = Marker("CenterOfMass", points->transform(), {0, -0.1f, 0});
    vehicle->VehiclePoints.DriverPosition = Marker("DriverPosition", points->transform(), {-0.4f, 0.5f, 0.1f});
    vehicle->VehiclePoints.TrafficDriverPosition = Marker("TrafficDriverPosition", points->transform(), {-0.4f, 0.5f, 0.1f});
    // The body ends at x = 0.95 m on each side, so each of these points lies clear of it: the
    // nearest, at 1.3 m, by 0.35 m and the farthest, at 2.5 m, by 1.55 m.
    vehicle->VehiclePoints.EnterFromPositions = {
        Marker("EnterRight", points->transform(), {1.5f, 0, 0.3f}),
        Marker("EnterLeft", points->transform(), {-1.5f, 0, 0.3f}),
        Marker("DropOut", points->transform(), {-2.5f, 0, 0.3f}),
        Marker("EnterPull", points->transform(), {-1.3f, 0, 0.3f}),
    };
    vehicle->VehiclePoints.JumpOutPosition = Marker("JumpOut", points->transform(), {-2.0f, 0.5f, 0});
    return car;
}

} // namespace

// The robot's transformation: the model plays it forward to become a car and backward (a
// negative "SpeedMultipler") to come out of one, while "Transformating" is set.
std::shared_ptr<AnimatorController> RobotTransformationAnimator() {
    // One clip serves both directions: at speed 1 it runs its 3.54 s forward, at -1 it takes the
    // same time backward. Clearing the flag returns the model to "Still", so the flag has to stay
    // set for the whole change.
    return AnimatorControllerBuilder("RobotTransformation")
        .Float("SpeedMultipler", 1.0f).Bool("Transformating")
        .State("Still").Clip("TransformStill", 1.0f, true)
            .Transition("Transforming").If("Transformating")
        .State("Transforming").Clip("Transform", 3.54f, false).SpeedParameter("SpeedMultipler")
            .Transition("Still").IfNot("Transformating")
        .Build();
}

GameObject* BuildRobotHeroCarTemplate(Scene& scene) {
    // The lookup keeps a second call from creating another set of templates under the same names.
    if (GameObject* built = scene.FindTemplate("RobotHeroCar")) return built;
    return BuildCarForm(scene, "RobotHeroCar");
}

// The car and the robot refer to each other, so both are created before the links are made: the
// robot's Transformer gets the car, then the car's CarTransformer gets the robot. `body` supplies
// the shared NPC parts.
GameObject* BuildRobotCarTemplates(Scene& scene, const NpcBodyTemplates& body) {
    GameObject* car = BuildCarForm(scene, "RobotCar");

    GameObject* robot = BuildPersonNpc(scene, body, "RobotNPC", Faction::Transformer, 300.0f, 2);
    robot->tag = "Robot";
    // Twelve rounds a shot of 8, reloaded three times: it shoots from 20 m in.
    robot->GetComponent<SpecificNPCLinks>()->UsingWeapons = BuildNpcWeaponCase(scene, "RobotWeaponCase", 8.0f, 20.0f, 12, 36);
    auto* form = robot->AddComponent<Transformer>();
    // This relies on the person NPC having a child named "Model"; renaming it in the shared body
    // would break the line.
    form->robotModel = robot->transform()->Find("Model")->gameObject();
    GameObject* model = GameObject::Create("TransformationModel", robot->transform());
    model->AddComponent<Animator>()->set_runtimeAnimatorController(RobotTransformationAnimator());
    // The transformation model starts hidden, leaving the robot's ordinary model as the one on
    // show.
    model->SetActive(false);
    form->transformationModel = model;
    GameObject* grow = GameObject::Create("TransformationCollider", robot->transform());
    grow->layer = layers::BigDynamic;
    auto* growBox = grow->AddComponent<BoxCollider>();
    // The box has the car's footprint and spans y from 0 to 1.4 m, the same height as the
    // interior's MaxHeight, so it stands for the room the car form takes up.
    growBox->set_center({0, 0.7f, 0});
    growBox->set_size({kCarBody.x, 1.4f, kCarBody.z});
    form->transformationCollider = growBox;
    form->carPrefab = car;
    // Loose props are on the SmallDynamic layer, which is not in this mask, so they do not count
    // against the space; walls, vehicles, people and the ground do.
    form->SpaceCheckMask = layers::Mask(layers::SimpleStaticObject, layers::ComplexStaticObject, layers::BigDynamic,
                                        layers::Character, layers::Terrain);
    // The animator belongs to the NPC component, so the link is made only if the robot has one.
    if (auto* npc = robot->GetComponent<BaseNPC>()) form->mainAnimator = npc->NPCAnimator;

    // This closes the circle: from here each form can reach the template of the other.
    car->AddComponent<CarTransformer>()->NPCRobotPrefab = robot;
    // The robot car's driver chases the hero as the police car's does.
    BuildChaseDriverTemplate(scene, "TransformerAutopilot",
                             [](GameObject* root) -> Autopilot* { return root->AddComponent<TransformerAutopilot>(); });
    // Only the car is returned. The robot is reached through its CarTransformer, and the driver by
    // looking up "TransformerAutopilot" in the scene.
    return car;
}

} // namespace content

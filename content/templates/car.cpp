// The parked car's templates: the car, its controller and its interior, with the values a
// designer would set for a 1200 kg saloon.
#include "content/templates/car.h"

#include "character/sensors/water_sensor.h"
#include "content/layers.h"
#include "content/templates/vehicle_wrecks.h"
#include "vehicles_traffic/controllers/car_controller.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/vehicles/drivable_car.h"
#include "vehicles_traffic/vehicles/vehicle_sound.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"
#include "vehicles_traffic/wheels/fake_wheels.h"
#include "vehicles_traffic/wheels/simple_wheel_controller.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace content {

using namespace game;

namespace {

constexpr float kWheelRadius = 0.35f;

Transform* Marker(const char* name, Transform* parent, const Vector3& local) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->set_localPosition(local);
    return marker->transform();
}

GameObject* BuildController(Scene& scene) {
    GameObject* root = scene.CreateTemplate("CarController");
    auto* controller = root->AddComponent<CarController>();
    controller->ConfigName = "Default";
    controller->VehicleType = VehicleType::Car;
    GameObject* engine = GameObject::Create("Engine", root->transform());
    auto* engineSource = engine->AddComponent<AudioSource>();
    engineSource->loop = true;
    controller->EngineAudioSource = engineSource;
    GameObject* brake = GameObject::Create("Brake", root->transform());
    controller->BrakeAudioSource = brake->AddComponent<AudioSource>();
    return root;
}

} // namespace

CarSpecific* BuildCarInterior(Scene& scene, const std::string& name, VehicleList model) {
    GameObject* root = scene.CreateTemplate(name);
    auto* interior = root->AddComponent<CarSpecific>();
    interior->Name = model;
    interior->Skeleton = Marker("DriverSkeleton", root->transform(), {-0.4f, 0.3f, 0.1f});
    interior->SkeletonDead = Marker("DriverSkeletonDead", root->transform(), {-0.4f, 0.2f, 0.1f});
    interior->PlayerDriverStatusPosition = Vector3(-0.4f, 0.6f, 0.1f);
    interior->MaxLength = 4.0f;
    interior->MaxHeight = 1.4f;
    interior->MaxWidth = 1.8f;
    interior->GetOutAnimationTime = 1.0f;
    for (const char* name : {"TaillightLeft", "TaillightRight"}) {
        GameObject* light = GameObject::Create(name, root->transform());
        light->transform()->set_localPosition({name[9] == 'L' ? -0.7f : 0.7f, 0.3f, -2.0f});
        light->SetActive(false);
        interior->Taillights.emplace_back(light);
    }
    return interior;
}

GameObject* BuildCarTemplates(Scene& scene) { return BuildCarTemplate(scene, "Car", "CarInterior", VehicleList::Universal); }

GameObject* BuildCarTemplate(Scene& scene, const std::string& name, const std::string& interiorName, VehicleList modelName) {
    // Every model shares the controller, the wreck and the fire of the first one built.
    GameObject* controllerTemplate = scene.FindTemplate("CarController");
    if (!controllerTemplate) controllerTemplate = BuildController(scene);
    CarSpecific* interior = BuildCarInterior(scene, interiorName, modelName);

    GameObject* car = scene.CreateTemplate(name);
    car->layer = layers::BigDynamic;
    auto* body = car->AddComponent<Rigidbody>();
    body->set_mass(1200.0f);
    body->drag = 0.05f;
    body->angularDrag = 0.5f;
    auto* vehicle = car->AddComponent<DrivableCar>();
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->VehicleSpecificPrefab = interior;
    vehicle->MaxSpeed = 100.0f;
    vehicle->Acceleration = 1.0f;
    vehicle->MaxAcceptableWaterHigh = 0.6f;
    vehicle->ExitLeftMinDistance = 1.6f;
    vehicle->ExitRightMinDistance = 1.6f;
    vehicle->ExitUpMinDistance = 2.0f;
    vehicle->ToSitPositionLerpTic = 0.1f;

    // The body: the status with the main collider, and the box under it that carries the car
    // while its wheels are switched off.
    GameObject* status = GameObject::Create("Body", car->transform());
    status->layer = layers::BigDynamic;
    auto* bodyBox = status->AddComponent<BoxCollider>();
    bodyBox->set_center({0, 0.35f, 0});
    bodyBox->set_size({1.8f, 0.7f, 4.0f});
    auto* vehicleStatus = status->AddComponent<VehicleStatus>();
    vehicleStatus->Health.Max = 200.0f;
    vehicleStatus->Health.Current = 200.0f;
    // Smoke and flames come out of the bonnet; destroyed, it leaves its wreck "CarWreck".
    WireVehicleStatus(*vehicleStatus, car->transform(), Vector3(0, 0.9f, 1.5f),
                      scene.FindTemplate("CarWreck")
                          ? scene.FindTemplate("CarWreck")
                          : BuildCarWreckTemplate(scene, "CarWreck", CarShape{{1.8f, 0.7f, 4.0f}, 2.8f, 1.6f, kWheelRadius}),
                      BuildVehicleFireTemplates(scene));
    GameObject* substrate = GameObject::Create("Substrate", car->transform());
    substrate->layer = layers::BigDynamic;
    auto* substrateBox = substrate->AddComponent<BoxCollider>();
    substrateBox->set_center({0, -0.1f, 0});
    substrateBox->set_size({1.6f, 0.4f, 3.6f});
    vehicle->VehicleSubstrateColider = substrate;

    GameObject* source = GameObject::Create("VehicleSource", car->transform());
    source->layer = layers::CollisionSensor;
    auto* sourceBox = source->AddComponent<BoxCollider>();
    sourceBox->set_isTrigger(true);
    sourceBox->set_center({0, 0.5f, 0});
    sourceBox->set_size({2.2f, 1.6f, 4.4f});
    source->AddComponent<VehicleSource>();

    GameObject* water = GameObject::Create("WaterSensor", car->transform());
    water->layer = layers::CollisionSensor;
    auto* waterBox = water->AddComponent<BoxCollider>();
    waterBox->set_isTrigger(true);
    waterBox->set_center({0, 0.3f, 0});
    waterBox->set_size({1.0f, 0.4f, 2.0f});
    water->AddComponent<WaterSensor>();

    // The look: a simple model with the colourable material, and its fake wheels.
    GameObject* model = GameObject::Create("SimpleModel", car->transform());
    model->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->set_sharedMaterials({Material::Create("Standard", "CarBody#colored")});
    model->transform()->set_localPosition({0, 0.4f, 0});
    model->transform()->set_localScale({1.8f, 0.9f, 4.0f});
    vehicle->SimpleModel = model;
    vehicle->BodyRenderers = {renderer};
    vehicle->BodyMaterials = {Material::Create("Standard", "CarRed"), Material::Create("Standard", "CarBlue"),
                              Material::Create("Standard", "CarSilver")};
    vehicle->Tuning = true;

    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    const Vector3 places[] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    GameObject* fakeRoot = GameObject::Create("FakeWheels", car->transform());
    auto* fake = fakeRoot->AddComponent<FakeWheels>();
    for (int i = 0; i < 4; ++i)
        fake->FakeWheelsArray.emplace_back(Marker(names[i], fakeRoot->transform(), places[i] - Vector3(0, 0.25f, 0)));
    vehicle->FakeWheels = fake;

    // The physical wheels, off while nobody drives.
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
        if (i < 2) steering->Wheels.emplace_back(collider);
    }
    wheels->SetActive(false);
    vehicle->Wheels = wheels;

    // Markers: [0] the right door, [1] the left door, [2] a driver thrown out, [3] the entry
    // that pulls a driver out.
    GameObject* points = GameObject::Create("Points", car->transform());
    vehicle->VehiclePoints.CenterOfMass = Marker("CenterOfMass", points->transform(), {0, -0.1f, 0});
    vehicle->VehiclePoints.DriverPosition = Marker("DriverPosition", points->transform(), {-0.4f, 0.5f, 0.1f});
    vehicle->VehiclePoints.TrafficDriverPosition = Marker("TrafficDriverPosition", points->transform(), {-0.4f, 0.5f, 0.1f});
    vehicle->VehiclePoints.EnterFromPositions = {
        Marker("EnterRight", points->transform(), {1.5f, 0, 0.3f}),
        Marker("EnterLeft", points->transform(), {-1.5f, 0, 0.3f}),
        Marker("DropOut", points->transform(), {-2.5f, 0, 0.3f}),
        Marker("EnterPull", points->transform(), {-1.3f, 0, 0.3f}),
    };
    vehicle->VehiclePoints.JumpOutPosition = Marker("JumpOut", points->transform(), {-2.0f, 0.5f, 0});
    return car;
}

} // namespace content

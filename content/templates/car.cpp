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

// Builds a car's templates from a shape and a kind: the controller, the interior, then the car
// that points to both. The short overloads fill in a default shape or kind and pass on to the full
// ones, where the work is done. Body, sensors, model, wheels and entry points are all placed from
// the shape's dimensions, so a new size moves them together. Marker makes the empty child objects
// that stand for positions, always in the parent's local space.
Transform* Marker(const char* name, Transform* parent, const Vector3& local) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->set_localPosition(local);
    return marker->transform();
}

// The engine and the brake each get an audio source on their own child object, so they can sound
// together. Only the engine's source loops; the brake's plays its clip once per start.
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

// Uses the default CarShape, so the interior's size comes from that struct's member defaults.
CarSpecific* BuildCarInterior(Scene& scene, const std::string& name, VehicleList model) {
    return BuildCarInterior(scene, name, model, CarShape{});
}

// Length, width and height follow the shape, but the driver's markers are fixed offsets with x
// -0.4, the left seat. A much narrower or wider body needs them checked by hand.
CarSpecific* BuildCarInterior(Scene& scene, const std::string& name, VehicleList model, const CarShape& shape) {
    const float length = shape.BodySize.z;
    const float width = shape.BodySize.x;
    GameObject* root = scene.CreateTemplate(name);
    auto* interior = root->AddComponent<CarSpecific>();
    interior->Name = model;
    interior->Skeleton = Marker("DriverSkeleton", root->transform(), {-0.4f, 0.3f, 0.1f});
    interior->SkeletonDead = Marker("DriverSkeletonDead", root->transform(), {-0.4f, 0.2f, 0.1f});
    interior->PlayerDriverStatusPosition = Vector3(-0.4f, 0.6f, 0.1f);
    interior->MaxLength = length;
    interior->MaxHeight = shape.BodySize.y + 0.7f;
    interior->MaxWidth = width;
    interior->GetOutAnimationTime = 1.0f;
    for (const char* name : {"TaillightLeft", "TaillightRight"}) {
        GameObject* light = GameObject::Create(name, root->transform());
        const float side = width * 0.5f - 0.2f;
        // "Taillight" has nine letters, so index 9 is the L or R that picks the side; renaming the
        // lights breaks this test. For a width of 1.8 the lights sit at x -0.7 and 0.7, each 0.2
        // in from the edge, at the rear end.
        light->transform()->set_localPosition({name[9] == 'L' ? -side : side, 0.3f, -length * 0.5f});
        // The lights start dark; the Taillights list is how other code reaches them to switch them
        // on.
        light->SetActive(false);
        interior->Taillights.emplace_back(light);
    }
    return interior;
}

GameObject* BuildCarTemplates(Scene& scene) { return BuildCarTemplate(scene, "Car", "CarInterior", VehicleList::Universal); }

GameObject* BuildCarTemplate(Scene& scene, const std::string& name, const std::string& interiorName, VehicleList modelName) {
    return BuildCarTemplate(scene, name, interiorName, modelName, CarKind{});
}

// The controller and the wreck are looked up by name and reused, while the interior and the car
// are created afresh on every call. The interior has to exist before the vehicle component is
// filled in, since the car keeps a pointer to it.
GameObject* BuildCarTemplate(Scene& scene, const std::string& name, const std::string& interiorName, VehicleList modelName,
                             const CarKind& kind) {
    const CarShape& shape = kind.Shape;
    const float width = shape.BodySize.x;
    const float height = shape.BodySize.y;
    const float length = shape.BodySize.z;
    // Every model shares the controller and the fire of the first one built.
    GameObject* controllerTemplate = scene.FindTemplate("CarController");
    if (!controllerTemplate) controllerTemplate = BuildController(scene);
    CarSpecific* interior = BuildCarInterior(scene, interiorName, modelName, shape);

    GameObject* car = scene.CreateTemplate(name);
    car->layer = layers::BigDynamic;
    auto* body = car->AddComponent<Rigidbody>();
    body->set_mass(kind.Mass);
    body->drag = 0.05f;
    body->angularDrag = 0.5f;
    auto* vehicle = car->AddComponent<DrivableCar>();
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->VehicleSpecificPrefab = interior;
    vehicle->MaxSpeed = kind.MaxSpeed;
    vehicle->Acceleration = 1.0f;
    vehicle->MaxAcceptableWaterHigh = 0.6f;
    vehicle->ExitLeftMinDistance = 1.6f;
    vehicle->ExitRightMinDistance = 1.6f;
    vehicle->ExitUpMinDistance = 2.0f;
    vehicle->ToSitPositionLerpTic = 0.1f;

    // The body: the status with the main collider, and the box under it that carries the car
    // while its wheels are switched off.
    GameObject* status = GameObject::Create("Body", car->transform());
    // A child object does not inherit its parent's layer, so each one that carries a collider sets
    // its own.
    status->layer = layers::BigDynamic;
    auto* bodyBox = status->AddComponent<BoxCollider>();
    // Raised by half its height, the box has its underside at y 0, level with the car's origin.
    bodyBox->set_center({0, height * 0.5f, 0});
    bodyBox->set_size(shape.BodySize);
    auto* vehicleStatus = status->AddComponent<VehicleStatus>();
    // Maximum and current health get the same value, so the car starts undamaged.
    vehicleStatus->Health.Max = kind.Health;
    vehicleStatus->Health.Current = kind.Health;
    // Smoke and flames come out of the bonnet; destroyed, it leaves its kind's wreck.
    GameObject* wreck = scene.FindTemplate(kind.WreckName);
    // Kinds with the same WreckName share one wreck, so the shape matters only for the first of
    // them to be built.
    if (!wreck) wreck = BuildCarWreckTemplate(scene, kind.WreckName, shape);
    // The fire point lies three quarters of the way from the centre to the nose: for a length of 4
    // it is at z 1.5, with the nose at 2.
    WireVehicleStatus(*vehicleStatus, car->transform(), Vector3(0, height + 0.2f, length * 0.375f), wreck,
                      BuildVehicleFireTemplates(scene));
    GameObject* substrate = GameObject::Create("Substrate", car->transform());
    substrate->layer = layers::BigDynamic;
    auto* substrateBox = substrate->AddComponent<BoxCollider>();
    // The box spans y -0.3 to 0.1, so it reaches below the body box and overlaps its bottom by
    // 0.1. It is inset by 0.1 at each side and 0.2 at each end.
    substrateBox->set_center({0, -0.1f, 0});
    substrateBox->set_size({width - 0.2f, 0.4f, length - 0.4f});
    vehicle->VehicleSubstrateColider = substrate;

    GameObject* source = GameObject::Create("VehicleSource", car->transform());
    source->layer = layers::CollisionSensor;
    auto* sourceBox = source->AddComponent<BoxCollider>();
    sourceBox->set_isTrigger(true);
    sourceBox->set_center({0, 0.5f, 0});
    // The trigger stands out 0.2 beyond the body on each side and at each end, so it can be
    // touched from outside the solid collider.
    sourceBox->set_size({width + 0.4f, 1.6f, length + 0.4f});
    source->AddComponent<VehicleSource>();

    GameObject* water = GameObject::Create("WaterSensor", car->transform());
    water->layer = layers::CollisionSensor;
    auto* waterBox = water->AddComponent<BoxCollider>();
    waterBox->set_isTrigger(true);
    waterBox->set_center({0, 0.3f, 0});
    // Covers heights 0.1 to 0.5 in the middle half of the car's length. It is 0.4 in from each
    // side, so the width must stay above 0.8 for the box to have a size.
    waterBox->set_size({width - 0.8f, 0.4f, length * 0.5f});
    water->AddComponent<WaterSensor>();

    // The look: a simple model with the colourable material, and its fake wheels. The model's
    // box is a big dynamic body only while a traffic driver moves the model on its own (the
    // car's object off): other cars' probes see it then, and it is off whenever the car is.
    // The model itself is not scaled, so that its box has the car's size in its own units.
    GameObject* model = GameObject::Create("SimpleModel", car->transform());
    model->layer = layers::BigDynamic;
    // Puts the model's underside at y -0.05 whatever the height. With a height of 1.0 the centre
    // is at 0.55 and the 1.2 high box spans -0.05 to 1.15.
    model->transform()->set_localPosition({0, (height + 0.2f) * 0.5f - 0.05f, 0});
    auto* modelBox = model->AddComponent<BoxCollider>();
    modelBox->set_size({width, height + 0.2f, length});
    modelBox->set_enabled(false);
    GameObject* look = GameObject::Create("Shape", model->transform());
    look->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    auto* renderer = look->AddComponent<MeshRenderer>();
    renderer->set_sharedMaterials({Material::Create("Standard", "CarBody#colored")});
    // The unit cube is stretched here, on the child, to the same size as the model's box.
    look->transform()->set_localScale({width, height + 0.2f, length});
    vehicle->SimpleModel = model;
    vehicle->BodyRenderers = {renderer};
    vehicle->BodyMaterials = {Material::Create("Standard", "CarRed"), Material::Create("Standard", "CarBlue"),
                              Material::Create("Standard", "CarSilver")};
    vehicle->Tuning = true;

    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    const float axle = shape.WheelBase * 0.5f;
    const float side = shape.Track * 0.5f;
    // The order must match the names above, with the front pair first, because the steering loop
    // below picks its wheels by index.
    const Vector3 places[] = {{-side, 0, axle}, {side, 0, axle}, {-side, 0, -axle}, {side, 0, -axle}};
    GameObject* fakeRoot = GameObject::Create("FakeWheels", car->transform());
    auto* fake = fakeRoot->AddComponent<FakeWheels>();
    // The fake wheels hang 0.25 below the physical mounts. A wheel collider's suspension extends
    // downwards from its mount, here by up to 0.3, so the parked look falls within that travel.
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
        collider->radius = shape.WheelRadius;
        collider->suspensionDistance = 0.3f;
        GameObject::Create("Model", w->transform());
        w->AddComponent<SimpleWheelController>();
        // Indices 0 and 1 are the front wheels, the only ones that steer.
        if (i < 2) steering->Wheels.emplace_back(collider);
    }
    // Switching off this one object disables all four wheel colliders; the substrate box then
    // holds the car up.
    wheels->SetActive(false);
    vehicle->Wheels = wheels;

    // Markers: [0] the right door, [1] the left door, [2] a driver thrown out, [3] the entry
    // that pulls a driver out.
    GameObject* points = GameObject::Create("Points", car->transform());
    // The marker lies just under the body box; a low centre of mass makes a car harder to roll
    // over.
    vehicle->VehiclePoints.CenterOfMass = Marker("CenterOfMass", points->transform(), {0, -0.1f, 0});
    vehicle->VehiclePoints.DriverPosition = Marker("DriverPosition", points->transform(), {-0.4f, 0.5f, 0.1f});
    vehicle->VehiclePoints.TrafficDriverPosition = Marker("TrafficDriverPosition", points->transform(), {-0.4f, 0.5f, 0.1f});
    const float half = width * 0.5f;
    // Entries are told apart only by position in the list, so a new one belongs at the end. For a
    // width of 1.8 their x values are 1.5, -1.5, -2.5 and -1.3.
    vehicle->VehiclePoints.EnterFromPositions = {
        Marker("EnterRight", points->transform(), {half + 0.6f, 0, 0.3f}),
        Marker("EnterLeft", points->transform(), {-half - 0.6f, 0, 0.3f}),
        Marker("DropOut", points->transform(), {-half - 1.6f, 0, 0.3f}),
        Marker("EnterPull", points->transform(), {-half - 0.4f, 0, 0.3f}),
    };
    // Lies on the driver's side between the left door and the drop-out point, at x -2.0 for a
    // width of 1.8, and is raised by 0.5.
    vehicle->VehiclePoints.JumpOutPosition = Marker("JumpOut", points->transform(), {-half - 1.1f, 0.5f, 0});
    return car;
}

} // namespace content

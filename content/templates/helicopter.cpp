// The helicopter's templates, with the values a designer would set for a 2 t light
// helicopter that tops out at about 25 m/s.
#include "content/templates/helicopter.h"

#include "character/sensors/water_sensor.h"
#include "content/layers.h"
#include "content/templates/vehicle_guns.h"
#include "content/templates/vehicle_wrecks.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/helicopter/helicopter_controller.h"
#include "vehicles_traffic/helicopter/helicopter_details.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"

namespace content {

using namespace game;

namespace {

// Creates an empty child at a local offset and returns its transform. Where a field wants the
// object instead, the caller takes gameObject() from the result.
Transform* Marker(const char* name, Transform* parent, const Vector3& local) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->set_localPosition(local);
    return marker->transform();
}

// The controller is a template of its own, with the engine's looping sound on a child. The
// helicopter keeps a pointer to it as its controller prefab.
GameObject* BuildController(Scene& scene) {
    GameObject* root = scene.CreateTemplate("HelicopterController");
    auto* controller = root->AddComponent<HelicopterController>();
    controller->ConfigName = "Helicopter";
    controller->VehicleType = VehicleType::Copter;
    // The helicopter's own colliders lie on BigDynamic, which is left out here, so a ground test
    // with this mask does not hit the machine itself.
    controller->GroundLayerMask = layers::Mask(layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject);
    GameObject* engine = GameObject::Create("Engine", root->transform());
    auto* engineSource = engine->AddComponent<AudioSource>();
    engineSource->loop = true;
    controller->EngineAudioSource = engineSource;
    return root;
}

// Builds the interior as a separate template and returns its component rather than its object,
// because that is the type the helicopter's VehicleSpecificPrefab field takes.
HelicopterSpecific* BuildInterior(Scene& scene) {
    GameObject* root = scene.CreateTemplate("HelicopterInterior");
    auto* interior = root->AddComponent<HelicopterSpecific>();
    interior->Name = VehicleList::Helicopter;
    interior->Skeleton = Marker("PilotSkeleton", root->transform(), {0, 1.0f, 0.8f});
    interior->SkeletonDead = Marker("PilotSkeletonDead", root->transform(), {0, 0.9f, 0.8f});
    interior->PlayerDriverStatusPosition = Vector3(0, 1.2f, 0.8f);
    interior->MaxLength = 9.0f;
    interior->MaxHeight = 3.0f;
    interior->MaxWidth = 2.4f;
    interior->HasRadio = false;
    interior->GetOutAnimationTime = 3.0f;
    // The cockpit door: "Open" swings it, for getting in or out as "EnterIn" says.
    GameObject* door = GameObject::Create("CabinDoor", root->transform());
    auto* cabin = door->AddComponent<Animator>();
    // Both ways out of "Closed" wait for the same trigger and the bool picks the clip, so EnterIn
    // has to be set before Open is fired. Each swing plays once to its end (exit time 1.0) and
    // falls back to "Closed". The way out lasts 3 s, the same as GetOutAnimationTime above, so
    // change the two together.
    cabin->set_runtimeAnimatorController(AnimatorControllerBuilder("HelicopterCabin")
                                             .Trigger(HelicopterSpecific::OpenTrigger)
                                             .Bool(HelicopterSpecific::EnterInBool)
                                             .State("Closed").Clip("CabinClosed", 1.0f, true)
                                             .Transition("OpenIn").If(HelicopterSpecific::OpenTrigger).If(HelicopterSpecific::EnterInBool)
                                             .Transition("OpenOut").If(HelicopterSpecific::OpenTrigger).IfNot(HelicopterSpecific::EnterInBool)
                                             .State("OpenIn").Clip("CabinOpenIn", 5.0f).Transition("Closed").ExitTime(1.0f)
                                             .State("OpenOut").Clip("CabinOpenOut", 3.0f).Transition("Closed").ExitTime(1.0f)
                                             .Build());
    interior->CabinAnimator = cabin;
    return interior;
}

} // namespace

// Builds the controller and interior first, since the vehicle stores pointers to both, then the
// body with its colliders, sensors, blades and markers. The colliders sit on children and the
// single rigid body on the root, so they move as one compound shape.
GameObject* BuildHelicopterTemplates(Scene& scene) {
    GameObject* controllerTemplate = BuildController(scene);
    HelicopterSpecific* interior = BuildInterior(scene);

    GameObject* helicopter = scene.CreateTemplate("Helicopter");
    helicopter->layer = layers::BigDynamic;
    auto* body = helicopter->AddComponent<Rigidbody>();
    body->set_mass(2000.0f);
    body->angularDrag = 0.05f;
    auto* vehicle = helicopter->AddComponent<DrivableHelicopter>();
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->VehicleSpecificPrefab = interior;
    vehicle->MaxSpeed = 150.0f;
    vehicle->RigidbodyMaxDrag = 1.0f;
    vehicle->GunController = HelicopterGunsTemplate(scene);
    vehicle->MaxAcceptableWaterHigh = 1.0f;
    vehicle->ExitLeftMinDistance = 1.6f;
    vehicle->ExitRightMinDistance = 1.6f;
    vehicle->ExitUpMinDistance = 3.0f;
    vehicle->ToSitPositionLerpTic = 0.1f;

    // The fuselage, on the skids: its bottom stays clear of the ground test's ray.
    GameObject* status = GameObject::Create("Body", helicopter->transform());
    status->layer = layers::BigDynamic;
    // Centre 1.3 with half a height of 0.9 puts the box between 0.4 and 2.2 m. The skids end at
    // 0.3 m, which leaves 0.1 m between them and the belly.
    auto* bodyBox = status->AddComponent<BoxCollider>();
    bodyBox->set_center({0, 1.3f, 0.5f});
    bodyBox->set_size({2.0f, 1.8f, 4.5f});
    auto* vehicleStatus = status->AddComponent<VehicleStatus>();
    // Maximum and current health are set together, so a new helicopter starts undamaged.
    vehicleStatus->Health.Max = 400.0f;
    vehicleStatus->Health.Current = 400.0f;
    // The point handed over lies on the fuselage's top face (1.3 + 0.9 = 2.2). The wreck's shape
    // repeats the fuselage box's size, so a change to one belongs in the other too.
    WireVehicleStatus(*vehicleStatus, helicopter->transform(), Vector3(0, 2.2f, -0.5f),
                      BuildCarWreckTemplate(scene, "HelicopterWreck", CarShape{{2.0f, 1.8f, 4.5f}, 3.0f, 2.0f, 0.3f}),
                      BuildVehicleFireTemplates(scene));
    // The sign mirrors one skid into two. Each box spans 0 to 0.3 m in height, so the machine
    // rests on them with its origin at ground level.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* skid = GameObject::Create(side < 0 ? "SkidLeft" : "SkidRight", helicopter->transform());
        skid->layer = layers::BigDynamic;
        auto* box = skid->AddComponent<BoxCollider>();
        box->set_center({side * 1.0f, 0.15f, 0.5f});
        box->set_size({0.2f, 0.3f, 3.5f});
    }
    GameObject* tail = GameObject::Create("Tail", helicopter->transform());
    tail->layer = layers::BigDynamic;
    auto* tailBox = tail->AddComponent<BoxCollider>();
    // The tail runs from -1.5 back to -5.5 m, and the fuselage ends at -1.75 m, so the boxes
    // overlap by 0.25 m and leave no gap between them.
    tailBox->set_center({0, 1.8f, -3.5f});
    tailBox->set_size({0.4f, 0.5f, 4.0f});

    GameObject* source = GameObject::Create("VehicleSource", helicopter->transform());
    source->layer = layers::CollisionSensor;
    auto* sourceBox = source->AddComponent<BoxCollider>();
    sourceBox->set_isTrigger(true);
    // A trigger rather than a solid box, so it blocks nothing. Its 9 m length matches the
    // interior's MaxLength and reaches 4.5 m both ways from the origin.
    sourceBox->set_center({0, 1.3f, 0});
    sourceBox->set_size({2.6f, 2.4f, 9.0f});
    source->AddComponent<VehicleSource>();

    GameObject* water = GameObject::Create("WaterSensor", helicopter->transform());
    water->layer = layers::CollisionSensor;
    auto* waterBox = water->AddComponent<BoxCollider>();
    waterBox->set_isTrigger(true);
    // Covers 0.1 to 0.5 m above the skids' soles, so shallow water under 0.1 m does not touch it
    // on level ground.
    waterBox->set_center({0, 0.3f, 0.5f});
    waterBox->set_size({1.6f, 0.4f, 3.0f});
    water->AddComponent<WaterSensor>();

    // The blades and their sound, and the extra obstacle of the tail while parked.
    GameObject* bigBlade = GameObject::Create("BigBlade", helicopter->transform());
    bigBlade->transform()->set_localPosition({0, 2.6f, 0.3f});
    auto* bladeSound = bigBlade->AddComponent<AudioSource>();
    bladeSound->loop = true;
    // Silent until something starts it, and then it repeats until stopped.
    bladeSound->playOnAwake = false;
    vehicle->BigBlade = bigBlade;
    GameObject* smallBlade = GameObject::Create("SmallBlade", helicopter->transform());
    smallBlade->transform()->set_localPosition({0.3f, 2.0f, -5.4f});
    vehicle->SmallBlade = smallBlade;
    GameObject* obstacles = GameObject::Create("AdditionalObstacles", helicopter->transform());
    obstacles->AddComponent<NavMeshObstacle>();
    // Inactive from the start, so the obstacle has no effect on navigation until the object is
    // switched on through the pointer below.
    obstacles->SetActive(false);
    vehicle->AdditionalObstacles = obstacles;

    // The gun points: the minigun under the nose and a rocket pod on each side.
    GameObject* points = GameObject::Create("Points", helicopter->transform());
    // The fuselage's nose is at 0.5 + 2.25 = 2.75 m, so this point sits 5 cm in front of it;
    // further back, it would lie inside the helicopter's own box.
    vehicle->MinigunPoint = Marker("MinigunPoint", points->transform(), {0, 0.6f, 2.8f})->gameObject();
    // At 1.3 m to each side the pods stand 0.3 m clear of the fuselage, whose sides are at 1.0 m.
    vehicle->RocketsPoints = {Marker("RocketsLeft", points->transform(), {-1.3f, 1.0f, 1.0f})->gameObject(),
                              Marker("RocketsRight", points->transform(), {1.3f, 1.0f, 1.0f})->gameObject()};
    vehicle->VehiclePoints.CenterOfMass = Marker("CenterOfMass", points->transform(), {0, 1.0f, 0.3f});
    vehicle->VehiclePoints.DriverPosition = Marker("DriverPosition", points->transform(), {0, 1.2f, 0.8f});
    vehicle->VehiclePoints.TrafficDriverPosition = Marker("TrafficDriverPosition", points->transform(), {0, 1.2f, 0.8f});
    // A plain list without keys, so keep the order: right, left, drop-out, pull. All four points
    // lie outside the skids, whose outer faces are at 1.1 m, and at ground level.
    vehicle->VehiclePoints.EnterFromPositions = {
        Marker("EnterRight", points->transform(), {1.8f, 0, 0.8f}),
        Marker("EnterLeft", points->transform(), {-1.8f, 0, 0.8f}),
        Marker("DropOut", points->transform(), {-2.8f, 0, 0.8f}),
        Marker("EnterPull", points->transform(), {-1.6f, 0, 0.8f}),
    };
    vehicle->VehiclePoints.JumpOutPosition = Marker("JumpOut", points->transform(), {-2.2f, 0.5f, 0.8f});
    return helicopter;
}

} // namespace content

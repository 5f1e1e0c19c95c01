// The walking machines' templates: a big-footed machine and a spider-legged one, 3 t each,
// walking at MechWalkSpeed by the root motion of their clips.
#include "content/templates/mech.h"

#include "character/sensors/water_sensor.h"
#include "content/layers.h"
#include "content/templates/vehicle_guns.h"
#include "content/templates/vehicle_wrecks.h"
#include "vehicles_traffic/mech/drivable_mech.h"
#include "vehicles_traffic/mech/mech_animation_controller.h"
#include "vehicles_traffic/mech/mech_controller.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"

namespace content {

using namespace game;

namespace {

// An empty child that marks a spot, given relative to its parent. A marker under the turret
// therefore moves and turns with the turret, while one under the machine's root keeps its place on
// the machine.
Transform* Marker(const char* name, Transform* parent, const Vector3& local) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->set_localPosition(local);
    return marker->transform();
}

// A clip here carries nothing but steady root motion: metres per second and degrees per second,
// both zero unless given. What it covers is speed times length, so one 1.2 s loop of the walk at 3
// m/s takes the machine 3.6 m forward.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, Vector3 velocity = Vector3::zero,
                                    Vector3 turnDegrees = Vector3::zero) {
    auto clip = AnimationClip::Create(name, length, loop);
    clip->rootVelocity = velocity;
    clip->rootAngularVelocity = turnDegrees;
    return clip;
}

// Sits until "Up", stands up in a second, walks and turns on "Forward" and "Turn", turns by
// 90 and 180 degrees on its triggers, and sits down in a second on "Down".
std::shared_ptr<AnimatorController> MechAnimator(const std::string& name) {
    // The quarter and half turns share one rate of 90 degrees per second, so the clip's length
    // decides the angle: 1 s gives 90 degrees, 2 s gives 180. Change a length and the rate has to
    // change with it. "Up" is heard in "Sit" alone and the turn triggers in "Move" alone, while
    // "Down" works from any state. Exit times are fractions of the clip, 1.0 being its end.
    return AnimatorControllerBuilder(name)
        .Float("Forward").Float("Turn").Trigger("Up").Trigger("Down").Trigger("Right90").Trigger("Left90")
        .Trigger("Turn180").Bool("MakeShoot")
        .State("Sit").Clip(Clip("Sit", 1.0f, true))
            .Transition("StandUp").If("Up")
        .State("StandUp").Clip(Clip("StandUp", 1.0f, false))
            .Transition("Move").ExitTime(1.0f)
        .State("Move")
            .BlendTree2D("Turn", "Forward",
                         {{Vector2(0, 0), Clip("Idle", 1.0f, true)},
                          {Vector2(0, 1), Clip("Walk", 1.2f, true, Vector3(0, 0, MechWalkSpeed))},
                          {Vector2(0, -1), Clip("WalkBack", 1.2f, true, Vector3(0, 0, -MechBackSpeed))},
                          {Vector2(1, 0), Clip("TurnRight", 1.2f, true, Vector3::zero, Vector3(0, MechTurnSpeed, 0))},
                          {Vector2(-1, 0), Clip("TurnLeft", 1.2f, true, Vector3::zero, Vector3(0, -MechTurnSpeed, 0))}})
            .Transition("Right90").If("Right90")
            .Transition("Left90").If("Left90")
            .Transition("Turn180").If("Turn180")
        .State("Right90").Clip(Clip("TurnRight90", 1.0f, false, Vector3::zero, Vector3(0, 90, 0)))
            .Transition("Move").ExitTime(1.0f)
        .State("Left90").Clip(Clip("TurnLeft90", 1.0f, false, Vector3::zero, Vector3(0, -90, 0)))
            .Transition("Move").ExitTime(1.0f)
        .State("Turn180").Clip(Clip("Turn180", 2.0f, false, Vector3::zero, Vector3(0, 90, 0)))
            .Transition("Move").ExitTime(1.0f)
        .State("SitDown").Clip(Clip("SitDown", 1.0f, false))
            .Transition("Sit").ExitTime(1.0f)
        .AnyStateTransition("SitDown").If("Down")
        .DefaultState("Sit")
        .Build();
}

// One material serves both machines: the first call creates it and later calls find it by name, so
// an edit to it reaches every pair of feet.
PhysicMaterial* FeetMaterial() {
    if (auto* existing = ScriptableObject::Find<PhysicMaterial>("MechFeet")) return existing;
    auto* material = ScriptableObject::CreateInstance<PhysicMaterial>("MechFeet");
    material->dynamicFriction = 0.0f;
    material->staticFriction = 0.0f;
    // Minimum takes the lower of the two touching frictions, so 0 against a ground of 0.6 gives 0.
    // An average would leave 0.3, and the feet would drag.
    material->frictionCombine = PhysicMaterialCombine::Minimum;
    return material;
}

// Both machines' controllers get the same settings and differ in their class alone. The component
// is handed back through `made` and stays owned by the returned template's root.
template <class Controller>
GameObject* BuildController(Scene& scene, const char* name, Controller*& made) {
    GameObject* root = scene.CreateTemplate(name);
    made = root->AddComponent<Controller>();
    made->ConfigName = "Default";
    made->VehicleType = VehicleType::Mech;
    // Ground means terrain and static objects. The machine's own colliders are on BigDynamic,
    // which is left out of the mask. The animation controller in BuildMachine gets the same three
    // layers; keep the two masks alike.
    made->GroundMask = layers::Mask(layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject);
    GameObject* engine = GameObject::Create("Engine", root->transform());
    auto* engineSource = engine->AddComponent<AudioSource>();
    engineSource->loop = true;
    made->EngineAudioSource = engineSource;
    return root;
}

// The machine's cockpit: the seat it names the machine by and its size.
VehicleSpecific* BuildCockpit(Scene& scene, const std::string& name, VehicleList model, bool spider) {
    GameObject* root = scene.CreateTemplate(name + "Cockpit");
    auto* cockpit = root->AddComponent<VehicleSpecific>();
    cockpit->Name = model;
    // The living pilot's marker is at 3.0 m, the height BuildMachine also gives the driver
    // positions; the dead one is 10 cm lower.
    cockpit->Skeleton = Marker("PilotSkeleton", root->transform(), {0, 3.0f, 0});
    cockpit->SkeletonDead = Marker("PilotSkeletonDead", root->transform(), {0, 2.9f, 0});
    // The spider is wider and lower than the big-footed machine. These sizes follow the colliders
    // in BuildMachine: the width is that of the feet box and the height is the top of the body
    // capsule, so change them together.
    cockpit->MaxLength = spider ? 3.6f : 2.6f;
    cockpit->MaxHeight = spider ? 4.0f : 4.4f;
    cockpit->MaxWidth = spider ? 3.6f : 2.6f;
    cockpit->HasRadio = false;
    return cockpit;
}

// Builds either machine; `spider` picks the sizes and the animation flag, the rest is common. The
// controller, guns and cockpit are separate templates that the vehicle refers to, not children of
// this one. The vehicle component comes early because the parts built after it are stored in its
// fields.
GameObject* BuildMachine(Scene& scene, const char* name, GameObject* controllerTemplate, VehicleList model, bool spider) {
    GameObject* mech = scene.CreateTemplate(name);
    mech->layer = layers::BigDynamic;
    auto* body = mech->AddComponent<Rigidbody>();
    body->set_mass(3000.0f);
    body->angularDrag = 0.5f;
    auto* vehicle = mech->AddComponent<DrivableMech>();
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->GunControllerPrefab = MechGunsTemplate(scene);
    vehicle->VehicleSpecificPrefab = BuildCockpit(scene, name, model, spider);
    vehicle->MaxSpeed = 20.0f;
    vehicle->MaxAcceptableWaterHigh = 2.0f;
    vehicle->ExitLeftMinDistance = 2.0f;
    vehicle->ExitRightMinDistance = 2.0f;
    vehicle->ExitUpMinDistance = 3.0f;
    vehicle->DamagingFromCollision = false;   // the machine walks through what it meets

    auto* animator = mech->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(MechAnimator(std::string(name) + "Animator"));
    // Root motion is what carries the machine, so the speeds in the clips are its real speeds. The
    // animator updates with the physics steps to keep that motion in time with the Rigidbody.
    animator->applyRootMotion = true;
    animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
    animator->set_enabled(false);   // parked, it sits
    auto* animation = mech->AddComponent<MechAnimationController>();
    animation->isSpider = spider;
    animation->groundLayerMask = layers::Mask(layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject);
    animation->animator = animator;
    // The animation controller and the vehicle point at each other; both links are set here, once
    // both components exist.
    animation->drivableMech = vehicle;
    vehicle->AnimationController = animation;

    GameObject* status = GameObject::Create("Body", mech->transform());
    status->layer = layers::BigDynamic;
    auto* capsule = status->AddComponent<CapsuleCollider>();
    // The big-footed capsule is 4.0 m high around 2.4 m, so it runs from 0.4 to 4.4 m and starts
    // just where the feet box ends. The spider's is 3.2 m high with a radius of 1.6 m, which makes
    // it a ball from 0.8 to 4.0 m.
    capsule->set_center({0, 2.4f, 0});
    capsule->set_radius(spider ? 1.6f : 1.2f);
    capsule->set_height(spider ? 3.2f : 4.0f);
    auto* vehicleStatus = status->AddComponent<VehicleStatus>();
    vehicleStatus->Health.Max = 600.0f;
    // Current is set along with Max so that the machine starts at full health.
    vehicleStatus->Health.Current = 600.0f;
    WireVehicleStatus(*vehicleStatus, mech->transform(), Vector3(0, 3.5f, 0),
                      BuildCarWreckTemplate(scene, std::string(name) + "Wreck", CarShape{{2.4f, 2.0f, 2.4f}, 1.6f, 2.0f, 0.4f}),
                      BuildVehicleFireTemplates(scene));
    vehicle->mainCollider = capsule;
    // The feet: a flat base it stands on steadily while parked, when nothing holds it upright.
    GameObject* feet = GameObject::Create("Feet", mech->transform());
    feet->layer = layers::BigDynamic;
    auto* feetBox = feet->AddComponent<BoxCollider>();
    // The box is 0.4 m high around 0.2 m, so its underside lies exactly at the machine's origin.
    feetBox->set_center({0, 0.2f, 0});
    feetBox->set_size(spider ? Vector3(3.6f, 0.4f, 3.6f) : Vector3(2.6f, 0.4f, 2.2f));
    // The walk comes from the clips: the feet slide on the ground without friction, which
    // would otherwise brake the stride and twist the machine off its heading.
    feetBox->set_sharedMaterial(FeetMaterial());

    GameObject* source = GameObject::Create("VehicleSource", mech->transform());
    source->layer = layers::CollisionSensor;
    auto* sourceBox = source->AddComponent<BoxCollider>();
    // A trigger reports overlaps without pushing anything. It reaches from 0.1 m below the
    // machine's origin to 4.1 m above it, so it covers someone standing at ground level.
    sourceBox->set_isTrigger(true);
    sourceBox->set_center({0, 2.0f, 0});
    sourceBox->set_size({3.0f, 4.2f, 3.0f});
    source->AddComponent<VehicleSource>();

    GameObject* water = GameObject::Create("WaterSensor", mech->transform());
    water->layer = layers::CollisionSensor;
    auto* waterBox = water->AddComponent<BoxCollider>();
    waterBox->set_isTrigger(true);
    // Covers the lowest metre of the machine, from its origin up.
    waterBox->set_center({0, 0.5f, 0});
    waterBox->set_size({1.5f, 1.0f, 1.5f});
    water->AddComponent<WaterSensor>();

    // The turret with both guns and the launcher, and the camera's fixed target above it.
    GameObject* turret = GameObject::Create("Turret", mech->transform());
    // The guns and the launcher are children of the turret and turn with it. The two targets
    // further down are children of the machine itself, so they stay put while the turret turns.
    turret->transform()->set_localPosition({0, 3.4f, 0});
    vehicle->rotatedPart = turret;
    vehicle->LasergunPoint1 = Marker("Lasergun1", turret->transform(), {-1.0f, 0, 1.0f})->gameObject();
    vehicle->LasergunPoint2 = Marker("Lasergun2", turret->transform(), {1.0f, 0, 1.0f})->gameObject();
    GameObject* launcher = Marker("Launcher", turret->transform(), {0, 0.6f, 0})->gameObject();
    // The offsets add up: turret 3.4 m plus launcher 0.6 m puts the muzzle 4.0 m up and 0.8 m
    // ahead of the turret's axis.
    vehicle->LauncherPoint1 = Marker("LauncherMuzzle", launcher->transform(), {0, 0, 0.8f})->gameObject();
    vehicle->mainTarget = Marker("MainTarget", mech->transform(), {0, 2.5f, 0})->gameObject();
    vehicle->fixCameraTarget = Marker("CameraTarget", mech->transform(), {0, 4.0f, 0});

    GameObject* points = GameObject::Create("Points", mech->transform());
    vehicle->VehiclePoints.CenterOfMass = Marker("CenterOfMass", points->transform(), {0, 1.5f, 0});
    vehicle->VehiclePoints.DriverPosition = Marker("DriverPosition", points->transform(), {0, 3.0f, 0});
    vehicle->VehiclePoints.TrafficDriverPosition = Marker("TrafficDriverPosition", points->transform(), {0, 3.0f, 0});
    // The points lie beyond the widest collider, the spider's feet, which end 1.8 m from the
    // middle; the nearest is 2.0 m out. A wider machine needs them moved outwards. The list has no
    // keys, so keep the order of its entries.
    vehicle->VehiclePoints.EnterFromPositions = {
        Marker("EnterRight", points->transform(), {2.2f, 0, 0}),
        Marker("EnterLeft", points->transform(), {-2.2f, 0, 0}),
        Marker("DropOut", points->transform(), {-3.0f, 0, 0}),
        Marker("EnterPull", points->transform(), {-2.0f, 0, 0}),
    };
    vehicle->VehiclePoints.JumpOutPosition = Marker("JumpOut", points->transform(), {-2.6f, 0.5f, 0});
    return mech;
}

} // namespace

// The controllers are built first because each machine stores its controller's template. There is
// no lookup of earlier templates here, so every call builds a new set.
MechTemplates BuildMechTemplates(Scene& scene) {
    MechBigfootController* bigfoot = nullptr;
    MechSpiderController* spider = nullptr;
    GameObject* bigfootController = BuildController(scene, "MechBigfootController", bigfoot);
    GameObject* spiderController = BuildController(scene, "MechSpiderController", spider);
    return {BuildMachine(scene, "MechBigfoot", bigfootController, VehicleList::Bigfoot, false),
            BuildMachine(scene, "MechSpider", spiderController, VehicleList::Spider, true)};
}

} // namespace content

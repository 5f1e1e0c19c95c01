// The tank: a 6 t hull on two rows of six road wheels, its controller with the torque curve,
// the turret on a hinge with its barrel, and the gun that fires the tank's shells.
#include "combat/weapons/range_weapon_projectile.h"
#include "content/layers.h"
#include "content/templates/ground_vehicles.h"
#include "content/templates/projectiles.h"
#include "content/templates/vehicle_parts.h"
#include "vehicles_traffic/guns/tank_gun_controller.h"
#include "vehicles_traffic/tank/tank_controller.h"
#include "vehicles_traffic/vehicles/drivable_tank.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace content {

using namespace game;
using vehicle_parts::Marker;

namespace {

// The wheel colliders and the heights of the wheel and gear markers all follow from this radius,
// so changing it moves them together. The track bones keep a height of their own.
constexpr float kWheelRadius = 0.4f;
// Must stay at two or more: the wheel spacing in BuildTankTemplates divides by this count less
// one, and a single wheel would get 0 / 0 as its z.
constexpr int kWheelsPerTrack = 6;

// Creates its template without looking for an earlier one, as do BuildInterior and BuildCannon.
// The lookup of "Tank" in BuildTankTemplates is what keeps them from running again.
GameObject* BuildController(Scene& scene) {
    GameObject* root = scene.CreateTemplate("TankController");
    auto* controller = root->AddComponent<TankController>();
    controller->VehicleType = VehicleType::Tank;
    // Strong at a standstill, fading toward the top speed.
    controller->EngineTorqueCurve = AnimationCurve({Keyframe(0, 4), Keyframe(30, 2), Keyframe(80, 0.5f)});
    controller->TrackOffset = 0.05f;
    auto* engine = GameObject::Create("Engine", root->transform())->AddComponent<AudioSource>();
    // Looped, so the engine's sound runs on while the source plays instead of ending with its
    // clip.
    engine->loop = true;
    controller->EngineRunningAudioSource = engine;
    return root;
}

// Returns the component rather than its object, as the tank's VehicleSpecificPrefab is assigned
// from it directly.
VehicleSpecific* BuildInterior(Scene& scene) {
    GameObject* root = scene.CreateTemplate("TankInterior");
    auto* interior = root->AddComponent<VehicleSpecific>();
    interior->Name = VehicleList::HoneyBadger;
    interior->HasRadio = false;
    interior->Skeleton = Marker("DriverSkeleton", root->transform(), {0, 1.0f, 0.5f});
    interior->SkeletonDead = Marker("DriverSkeletonDead", root->transform(), {0, 0.9f, 0.5f});
    interior->PlayerDriverStatusPosition = Vector3(0, 1.2f, 0.5f);
    // The limits leave a margin around the hull, 6 m long and 3 m wide, and above the turret,
    // whose top is at 1.8 + 0.3 = 2.1 m.
    interior->MaxLength = 6.5f;
    interior->MaxHeight = 2.4f;
    interior->MaxWidth = 3.2f;
    return interior;
}

// The shell launcher: one shell in the breech, a 2 s reload, the city's rockets.
RangeWeaponProjectile* BuildCannon(Scene& scene) {
    GameObject* root = scene.CreateTemplate("TankCannon");
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, root->transform());
    muzzle->transform()->set_localPosition({0, 0, 0.3f});
    auto* cannon = root->AddComponent<RangeWeaponProjectile>();
    cannon->Name = "TankCannon";
    cannon->Type = WeaponTypes::Heavy;
    cannon->ShotSfx = ShotSFXType::Gun;
    cannon->Muzzle = muzzle->transform();
    cannon->Projectile = ProjectileTemplate(scene, "Rocket");
    cannon->AttackDistance = 200.0f;
    cannon->Damage = 80.0f;
    cannon->AttackDelay = 1.0f;
    cannon->AmmoCartridgeCapacity = 1;
    // Set to the capacity, so the cannon starts loaded; raise both together if the breech is to
    // hold more. With IsFiniteAmmo off there is no reserve to set.
    cannon->ammoInCartridgeCount = 1;
    cannon->IsFiniteAmmo = false;
    cannon->RechargeDelay = 2.0f;
    cannon->ShootAlarmRange = 40.0f;
    cannon->ProjectileSpeedRate = 60.0f;
    return cannon;
}

} // namespace

// Builds the parts first and the tank last, since the vehicle's fields point at the controller,
// the interior and the gun. Once "Tank" exists it is returned as it stands, so none of the helper
// templates is made twice.
GameObject* BuildTankTemplates(Scene& scene) {
    if (GameObject* built = scene.FindTemplate("Tank")) return built;
    GameObject* controllerTemplate = BuildController(scene);
    VehicleSpecific* interior = BuildInterior(scene);
    GameObject* gunTemplate = scene.CreateTemplate("TankGun");
    auto* gun = gunTemplate->AddComponent<TankGunController>();
    gun->LauncherPrefab = BuildCannon(scene);

    GameObject* tank = scene.CreateTemplate("Tank");
    tank->layer = layers::BigDynamic;
    auto* body = tank->AddComponent<Rigidbody>();
    body->set_mass(6000.0f);
    body->drag = 0.05f;
    body->angularDrag = 2.0f;
    auto* vehicle = tank->AddComponent<DrivableTank>();
    vehicle->VehicleControllerPrefab = controllerTemplate;
    vehicle->VehicleSpecificPrefab = interior;
    vehicle->GunController = gun;
    vehicle->MaxSpeed = 60.0f;
    vehicle->MaxAcceptableWaterHigh = 1.2f;
    vehicle->SpeedForImpact = 3.0f;
    vehicle->DamagePerSpeed = 2.0f;
    vehicle->ExitLeftMinDistance = 2.5f;
    vehicle->ExitRightMinDistance = 2.5f;
    vehicle->ExitUpMinDistance = 3.0f;

    // One size feeds the status box, the sensors, the model and the entry points, so they stay in
    // step when the hull changes. The height of 1.2 m around a centre at 0.9 m puts the hull
    // between 0.3 and 1.5 m. The centre is written out in two calls below and has to be changed in
    // both.
    const Vector3 size(3.0f, 1.2f, 6.0f);
    vehicle_parts::StatusBody(scene, *vehicle, Vector3(0, 0.9f, 0), size, 1500.0f, "TankWreck");
    vehicle_parts::Sensors(*vehicle, size);
    vehicle_parts::SimpleModel(*vehicle, Vector3(0, 0.9f, 0), size, "TankHull#colored");
    vehicle->BodyMaterials = {Material::Create("Standard", "TankOlive")};

    // The turret turns on its hinge; the barrel pitches under it.
    GameObject* tower = GameObject::Create("Tower", tank->transform());
    tower->layer = layers::BigDynamic;
    // The turret's box is 0.6 m high, so its centre at 1.8 m rests its underside on the hull's
    // roof: 1.8 - 0.3 = 1.5 m. A taller hull or turret needs a new height here.
    tower->transform()->set_localPosition({0, 1.8f, -0.3f});
    tower->AddComponent<BoxCollider>()->set_size({2.0f, 0.6f, 2.4f});
    // A hinge joins two bodies, so the turret needs one of its own. At 10 against the hull's 6000
    // it hardly pushes the hull round as it turns, and the angular drag damps its swing.
    auto* towerBody = tower->AddComponent<Rigidbody>();
    towerBody->set_mass(10.0f);
    towerBody->angularDrag = 5.0f;
    auto* hinge = tower->AddComponent<HingeJoint>();
    hinge->axis = Vector3::up;
    // Ties the turret to the hull; a hinge without a connected body would hold it to a fixed point
    // in the world while the tank drove away.
    hinge->connectedBody = body;
    GameObject* barrel = GameObject::Create("MainGun", tower->transform());
    barrel->transform()->set_localPosition({0, 0.1f, 1.2f});
    GameObject* out = GameObject::Create("MainGunOut", barrel->transform());
    // The offsets add up along the chain: -0.3 for the turret, 1.2 for the barrel and 3.0 here put
    // the muzzle at z = 3.9, which is 0.9 m ahead of the hull's front at 3.0. Being the barrel's
    // child, it follows both the turn and the pitch.
    out->transform()->set_localPosition({0, 0, 3.0f});
    vehicle->Tower = tower->transform();
    vehicle->MainGun = barrel->transform();
    vehicle->MainGunOut = out->transform();
    // The hull ends at z = -3.0, so the exhaust leaves 0.1 m behind it.
    vehicle->ExhaustGasPoint = Marker("ExhaustGasPoint", tank->transform(), {0.8f, 1.2f, -3.1f});

    GameObject* wheels = GameObject::Create("Wheels", tank->transform());
    wheels->AddComponent<SteeringWheels>();
    for (int side = 0; side < 2; ++side) {
        // The hull's half width is 1.5 m, so each row of wheels runs 0.2 m inside its side.
        const float x = side == 0 ? -1.3f : 1.3f;
        const char* name = side == 0 ? "Left" : "Right";
        // The track hangs on the tank and not under "Wheels", so it and the markers below it stay
        // active when that object is switched off.
        GameObject* track = GameObject::Create(std::string("Track") + name, tank->transform());
        auto* trackRenderer = track->AddComponent<MeshRenderer>();
        trackRenderer->set_sharedMaterials({Material::Create("Standard", "TankTrack")});
        (side == 0 ? vehicle->TrackObjectLeft : vehicle->TrackObjectRight) = trackRenderer;
        for (int i = 0; i < kWheelsPerTrack; ++i) {
            // Spreads the wheels evenly from -2.4 to 2.4 with both ends included. Six wheels leave
            // five gaps of 4.8 / 5 = 0.96 m: i = 0 gives -2.4, i = 1 gives -1.44 and i = 5 gives
            // 2.4.
            const float z = -2.4f + 4.8f * static_cast<float>(i) / (kWheelsPerTrack - 1);
            GameObject* w = GameObject::Create(std::string("Wheel") + name + std::to_string(i), wheels->transform());
            w->transform()->set_localPosition({x, 0.0f, z});
            auto* collider = w->AddComponent<WheelCollider>();
            collider->radius = kWheelRadius;
            collider->suspensionDistance = 0.3f;
            collider->mass = 60.0f;
            // The visible wheel is a separate marker from its collider. Raised by one radius, its
            // rim touches the height of the tank's origin; the gear marker sits 0.3 m above its
            // centre, at 0.7 m.
            Transform* model = Marker("Model", track->transform(), {x, kWheelRadius, z});
            Transform* bone = Marker("TrackBone", track->transform(), {x, 0.05f, z});
            Transform* gear = Marker("Gear", track->transform(), {x, kWheelRadius + 0.3f, z});
            // The four lists of a side grow together, so one index means the same wheel, model,
            // bone and gear in each, counted from the rear. Skipping an entry in one list would
            // shift the pairs after it.
            if (side == 0) {
                vehicle->WheelCollidersLeft.emplace_back(collider);
                vehicle->WheelTransformLeft.emplace_back(model);
                vehicle->TrackBoneTransformsLeft.emplace_back(bone);
                vehicle->UselessGearTransformsLeft.emplace_back(gear);
            } else {
                vehicle->WheelCollidersRight.emplace_back(collider);
                vehicle->WheelTransformsRight.emplace_back(model);
                vehicle->TrackBoneTransformsRight.emplace_back(bone);
                vehicle->UselessGearTransformsRight.emplace_back(gear);
            }
        }
    }
    // Switched off once it is filled, which makes the twelve wheel colliders under it inactive
    // until this object is activated again through vehicle->Wheels.
    wheels->SetActive(false);
    vehicle->Wheels = wheels;
    // Half sizes are passed here, not full ones: 1.5 m to the side and 3 m to the rear. The right
    // entry point thus lands at x = 2.2 and the one behind at z = -4.0.
    vehicle_parts::Points(*vehicle, size.x * 0.5f, 1.2f, size.z * 0.5f);
    return tank;
}

} // namespace content

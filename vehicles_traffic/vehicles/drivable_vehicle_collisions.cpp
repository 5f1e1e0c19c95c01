// What a vehicle does on every collision its colliders report: the impact sound chosen by
// what it hit, then damage by the impact speed, to the other vehicle or to itself.
#include <cmath>

#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "core/sound/point_sound_manager.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {

// Impacts from which a hit on people and big dynamic objects, or on small loose ones, sounds.
constexpr float PeopleAndBigObjectsSoundSpeed = 7.0f;
constexpr float SmallObjectsSoundSpeed = 2.0f;
// A loose object lighter than this rattles with the light sound, at most once per cool-down.
constexpr float LightObjectMass = 5.0f;

bool HeroIsRobot() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    Player* hero = interactions ? interactions->Player() : nullptr;
    return hero && hero->IsTransformer;
}

TypeOfSound CarHitOr(TypeOfSound softer, float impact) {
    return impact >= DrivableVehicle::relativeSpeedForStrongHit ? TypeOfSound::StrongCarHit : softer;
}

} // namespace

float DrivableVehicle::ImpactSpeed(const Collision& c) {
    if (c.contactCount() == 0) return 0.0f;
    const float impact = std::fabs(Vector3::Dot(c.relativeVelocity, c.contacts.front().normal));
    return std::isfinite(impact) ? impact : 0.0f;
}

void DrivableVehicle::OnCollisionEnter(const Collision& c) {
    Collider* other = c.collider.get();
    if (!other) return;
    const float impact = ImpactSpeed(c);
    CollisionSounds(c, impact);
    // A contact without points has no impact speed: no damage.
    if (c.contactCount() == 0 || impact < SpeedForImpact) return;

    const ContactPoint& first = c.contacts.front();
    const float damage = impact * DamagePerSpeed;
    const int layer = other->gameObject()->layer;
    if (layer == bigDynamicLayerNumber) {
        // The other vehicle takes this vehicle's impact.
        VehicleStatus* hit = other->GetComponentInChildren<VehicleStatus>();
        if (!hit) hit = other->GetComponentInParent<VehicleStatus>();
        if (hit) hit->OnHit(DamageType::Collision, CurrentDriver.get(), damage, first.point,
                            (first.point - transform()->position()).normalized(), 0.0f);
    }
    if (DamagingFromCollision &&
        (layer == complexStaticObjectLayerNumber || layer == staticObjectLayerNumber || layer == terrainLayerNumber)) {
        if (VehicleStatus* own = GetVehicleStatus())
            own->OnHit(DamageType::Collision, CurrentDriver.get(), damage, first.point, first.normal.normalized(), 0.0f);
    }
    OnCollisionSpecific(c);
}

void DrivableVehicle::CollisionSounds(const Collision& c, float impact) {
    Collider* other = c.collider.get();
    if (!other || c.contactCount() == 0) return;
    const int layer = other->gameObject()->layer;
    if (layer == terrainLayerNumber) return;

    TypeOfSound sound = TypeOfSound::None;
    bool particles = false;
    if (layer == chatacterLayerNumber) {
        if (impact > PeopleAndBigObjectsSoundSpeed)
            sound = other->gameObject()->CompareTag("Player") && HeroIsRobot() ? TypeOfSound::CarHitCar
                                                                               : TypeOfSound::CarHitHuman;
    } else if (layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
        sound = CarHitOr(TypeOfSound::CarHit, impact);
        particles = true;
    } else if (layer == bigDynamicLayerNumber) {
        if (impact > PeopleAndBigObjectsSoundSpeed) {
            sound = CarHitOr(TypeOfSound::CarHitCar, impact);
            particles = true;
        }
    } else if (layer == defaultLayerNumber) {
        sound = CarHitOr(TypeOfSound::CarHitCar, impact);
        particles = true;
    } else if (layer == smallDynamicLayerNumber) {
        Rigidbody* loose = c.rigidbody.get();
        if (!loose) {
            if (impact > SmallObjectsSoundSpeed) {
                sound = CarHitOr(TypeOfSound::CarHit, impact);
                particles = true;
            }
        } else if (impact > SmallObjectsSoundSpeed && loose->mass() < LightObjectMass && hitTimer < 0.0f) {
            hitTimer = 1.0f;
            sound = TypeOfSound::CarHitHuman;
        }
    }
    if (sound == TypeOfSound::None) return;
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(c.contacts.front().point, sound, 0.0f);
    if (particles)
        if (VehicleController* attached = controller.get()) attached->Particles(c);
}

} // namespace game

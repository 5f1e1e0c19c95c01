#include "combat/weapons/weapon.h"

#include "camera_input/camera/camera_manager.h"
#include "character/damage/hit_entity.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "core/sound/point_sound_manager.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"

namespace game {

namespace {

// The reach of a ranged weapon left at 0: the game camera's far clip.
float CameraFarClip() {
    CameraManager* manager = CameraManager::Instance();
    if (manager && manager->VelmoCamera) return manager->VelmoCamera->farClipPlane;
    if (platform::Camera* main = platform::Camera::main()) return main->farClipPlane;
    Debug::LogWarning("Weapon: no game camera; a ranged weapon left at distance 0 reaches 1000");
    return 1000.0f;
}

} // namespace

Weapon::Weapon() : WeaponDamageType(DamageType::Bullet) {}

HitEntity* Weapon::WeaponOwner() const { return weaponOwner_.get(); }

void Weapon::set_WeaponOwner(HitEntity* owner) { weaponOwner_ = owner; }

void Weapon::Start() {
    if (AttackDistance <= 0.0f) AttackDistance = Archetype == WeaponArchetype::Melee ? 1.0f : CameraFarClip();
    if (Damage <= 0.0f) Damage = 1.0f;
    if (AttackDelay <= 0.0f) AttackDelay = 1.0f;
}

void Weapon::Init() { weaponOwner_ = ResolveOwner(); }

HitEntity* Weapon::ResolveOwner() {
    HitEntity* owner = GetComponentInParent<HitEntity>();
    if (!owner) {
        PlayerManager* players = PlayerManager::Instance();
        Player* hero = players ? players->Player.get() : nullptr;
        // A weapon with no entity above it is the hero's when it sits under a motorcycle (the
        // rider's pistol) or while the hero's body is switched off (riding, a vehicle's gun).
        if (hero && (GetComponentInParent<DrivableMotorcycle>() || !hero->isActiveAndEnabled())) owner = hero;
    }
    if (auto* part = dynamic_cast<BodyPartDamageReciever*>(owner)) owner = part->RerouteEntity.get();
    return owner;
}

bool Weapon::IsOnCooldown() const { return Time::time - lastAttackTime < AttackDelay; }

void Weapon::PlayHitSound(const Vector3& hitPosition) const {
    if (!SoundHit) return;
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->Play3DSoundOnPoint(hitPosition, SoundHit);
}

void Weapon::PlaySound(AudioSource* source, const std::shared_ptr<AudioClip>& clip) const {
    if (!source || !clip) return;
    source->PlayOneShot(clip);
}

} // namespace game

#include "combat/weapons/weapon.h"

namespace game {

Weapon::Weapon() : WeaponDamageType(static_cast<DamageType>(2)) {}

void Weapon::Start() {}

void Weapon::Init() { set_WeaponOwner(ResolveOwner()); }

HitEntity* Weapon::WeaponOwner() const { return nullptr; }

void Weapon::set_WeaponOwner(HitEntity*) {}

bool Weapon::IsOnCooldown() const { return Time::time - lastAttackTime < AttackDelay; }

void Weapon::PlayHitSound(const Vector3&) const {}

void Weapon::PlaySound(AudioSource* source, const std::shared_ptr<AudioClip>& clip) const {
    if (!source || !clip) return;
    source->PlayOneShot(clip);
}

HitEntity* Weapon::ResolveOwner() { return nullptr; }

} // namespace game

// The bare fists: three swings (two punches and a kick), each striking with its own trigger.
#include "combat/weapons/melee_damage_trigger.h"
#include "combat/weapons/melee_weapon.h"
#include "content/templates/weapons.h"

namespace content {

using namespace game;

namespace {

// Hangs a child with its own trigger sphere on the weapon at a local offset and returns the damage
// component, so that a swing can be tied to one striking volume.
MeleeDamageTrigger* Striker(GameObject* weapon, const char* name, const Vector3& at, float radius) {
    GameObject* go = GameObject::Create(name, weapon->transform());
    go->transform()->set_localPosition(at);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->set_radius(radius);
    sphere->set_isTrigger(true);
    return go->AddComponent<MeleeDamageTrigger>();
}

} // namespace

GameObject* BuildFistsTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("Fists");
    auto* fists = root->AddComponent<MeleeWeapon>();
    fists->Name = "Fists";
    fists->WeaponNameInList = WeaponNameList::Fists;
    fists->Type = WeaponTypes::None;
    fists->MeleeType = MeleeWeaponType::Hand;
    fists->WeaponDamageType = DamageType::MeleeHit;
    fists->AttackDistance = 1.2f;
    fists->Damage = 15;
    fists->AttackDelay = 0.6f;
    // The strikers are created while this list is filled, so the root must exist by now. Measured
    // forward, a fist's sphere ends at 0.6 + 0.25 = 0.85 m and the foot's at 0.8 + 0.3 = 1.1 m,
    // both inside the 1.2 m attack distance; keep that relation when moving them.
    fists->MeleeAnimations = {
        {MeleeAttackState::PunchLeft1, Striker(root, "LeftFist", Vector3(-0.2f, 1.3f, 0.6f), 0.25f), 0.6f},
        {MeleeAttackState::PunchRight1, Striker(root, "RightFist", Vector3(0.2f, 1.3f, 0.6f), 0.25f), 0.6f},
        {MeleeAttackState::HighKickRight1, Striker(root, "RightFoot", Vector3(0.1f, 1.0f, 0.8f), 0.3f), 0.8f},
    };
    return root;
}

} // namespace content

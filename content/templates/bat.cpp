// A baseball bat: two-handed swings with one trigger along the bat.
#include "combat/weapons/melee_damage_trigger.h"
#include "combat/weapons/melee_weapon.h"
#include "content/templates/weapons.h"

namespace content {

using namespace game;

// Assembles a template whose weapon component sits on the root and whose hitbox is a child object,
// so that all three swings in MeleeAnimations can share one MeleeDamageTrigger.
GameObject* BuildBatTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("Bat");
    auto* bat = root->AddComponent<MeleeWeapon>();
    bat->Name = "Bat";
    bat->WeaponNameInList = WeaponNameList::Bat;
    bat->Type = WeaponTypes::Melee;
    bat->MeleeType = MeleeWeaponType::DoubleHand;
    bat->WeaponDamageType = DamageType::MeleeHit;
    bat->AttackDistance = 1.6f;
    bat->Damage = 35;
    bat->AttackDelay = 0.9f;
    GameObject* blade = GameObject::Create("BatTrigger", root->transform());
    // The box keeps its default centre, so this offset alone places it: 0.9 long around z 0.5, it
    // reaches from 0.05 to 0.95 ahead of the root.
    blade->transform()->set_localPosition(Vector3(0, 0, 0.5f));
    auto* box = blade->AddComponent<BoxCollider>();
    box->set_size(Vector3(0.15f, 0.15f, 0.9f));
    box->set_isTrigger(true);
    auto* trigger = blade->AddComponent<MeleeDamageTrigger>();
    bat->MeleeAnimations = {
        {MeleeAttackState::DoubleArmHit1, trigger, 0.9f},
        {MeleeAttackState::DoubleArmHit2, trigger, 0.9f},
        {MeleeAttackState::DoubleArmHit3, trigger, 1.1f},
    };
    return root;
}

} // namespace content

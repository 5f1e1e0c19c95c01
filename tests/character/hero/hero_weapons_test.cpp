// What the game's hero carries: its weapon slots parked in the hand, the fists in hand at the
// start, a melee damage multiplier of 1 from its upgrade rows, the rewarded ammunition refill
// of the weapon in hand, and its place as the registry's player.
#include "combat/ammo/ammo_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/registry/entity_manager.h"
#include "combat/weapons/melee_weapon.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "content/templates/weapons.h"
#include "progression/stats/upgrade_list.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using HeroWeapons = HeroFixture;

TEST_F(HeroWeapons, TheHeroStartsWithItsFistsAndItsGunHeldAtTheShoulder) {
    WeaponController* holder = hero->WeaponController();
    ASSERT_EQ(holder->WeaponSet.Count(), 6);
    ASSERT_TRUE(holder->CurrentWeapon());
    EXPECT_EQ(holder->CurrentWeapon()->Type, WeaponTypes::None);   // the fists
    struct Case { int slot; const char* weapon; } cases[] = {{0, "Fists"}, {1, "Bat"}, {2, "Pistol"}};
    for (const Case& c : cases) {
        Weapon* weapon = holder->WeaponSet.Slots[static_cast<size_t>(c.slot)].WeaponInstance.get();
        ASSERT_TRUE(weapon) << c.weapon;
        EXPECT_EQ(weapon->gameObject()->name.rfind(c.weapon, 0), 0u) << weapon->gameObject()->name;
        EXPECT_TRUE(weapon->transform()->IsChildOf(hero->transform())) << c.weapon;
    }
    for (int empty : {3, 4, 5}) EXPECT_TRUE(holder->WeaponSlotIsEmpty(empty)) << empty;

    holder->ChooseSlot(2);
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_TRUE(pistol);
    EXPECT_TRUE(pistol->gameObject()->activeSelf());
    ASSERT_TRUE(pistol->Muzzle);
    EXPECT_NEAR(pistol->Muzzle->position().y, Position().y + 1.4f, 0.1f);   // shot from the shoulder
}

TEST_F(HeroWeapons, EveryStatHasAnUpgradeRowAndTheMeleeMultiplierStartsAtOne) {
    std::shared_ptr<UpgradeList> list = content::HeroUpgradeList();
    for (const auto& [stat, name] : StatsListMembers) {
        if (stat == StatsList::none) continue;
        EXPECT_TRUE(list->GetStatMas(stat)) << name;
    }
    EXPECT_FLOAT_EQ(hero->WeaponController()->meleeWeaponDamageMultipler, 1.0f);
    EXPECT_FLOAT_EQ(hero->stats.GetPlayerStat(StatsList::ScatterBullets), 1.0f);
    EXPECT_FLOAT_EQ(hero->stats.GetPlayerStat(StatsList::RangedWeaponDamage), 0.0f);
}

TEST_F(HeroWeapons, TheAmmunitionRewardAddsAStackForTheWeaponInHandOnly) {
    content::BuildAmmoManager(SceneManager::GetActiveScene());
    Frame(Dt);
    AmmoManager* ammo = AmmoManager::Instance();
    ASSERT_TRUE(ammo);
    JointAmmoContainer* nine = ammo->GetContainer(AmmoTypes::mm9);
    ASSERT_TRUE(nine);
    const int start = nine->AmmoCount();

    hero->AddAmmoForCurrentWeapon();   // fists: no ammunition type
    EXPECT_EQ(nine->AmmoCount(), start);

    hero->WeaponController()->ChooseSlot(2);   // the 9 mm pistol
    hero->AddAmmoForCurrentWeapon();
    EXPECT_EQ(nine->AmmoCount(), start + nine->PerStackAmount());
    EXPECT_GT(nine->PerStackAmount(), 0);
}

// A person-sized foe straight ahead of the hero and its camera.
HitEntity* FoeAhead(float z) {
    GameObject* body = HeroFixture::ColliderBox("Foe", 9, Vector3(0, 1.5f, z), Vector3(0.8f, 3, 0.8f));
    auto* foe = body->AddComponent<HitEntity>();
    foe->Faction = Faction::Gang;
    foe->Initialization(true);
    Physics::SyncTransforms();
    return foe;
}

// Fire with the fists: the swing state's cue opens the punch's trigger, which hits the foe in
// front once per swing with the fists' damage times the melee multiplier: the fists' 15 (the
// demo's fists) times the hero's melee stat of 1 at its first level.
TEST_F(HeroWeapons, APunchHitsTheFoeInFrontWithTheFistsDamage) {
    HitEntity* foe = FoeAhead(0.9f);
    constexpr float damage = 15.0f * 1.0f;
    Steps(10);   // past the fists' attack delay from the start of play
    Hold(InputType::Fire);
    Steps(1);
    EXPECT_TRUE(Anim().GetBool("DoMelee"));
    ReleaseAll();
    Steps(40);
    EXPECT_FLOAT_EQ(foe->Health.Max - foe->Health.Current, damage);
}

// Aim and fire with the pistol: the camera ray through the crosshair fixes the aim point, the
// shot hits the foe there and its health drops by the pistol's damage, 20 (the demo's pistol)
// times 1 + the hero's ranged damage stat of 0; one round leaves the cartridge.
TEST_F(HeroWeapons, AShotThroughTheCrosshairHitsTheFoeWithTheWeaponsDamage) {
    Random::InitState(7);
    HitEntity* foe = FoeAhead(5.0f);
    WeaponController* holder = hero->WeaponController();
    holder->ChooseSlot(2);
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_TRUE(pistol);
    const int rounds = pistol->AmmoInCartridgeCount();
    Hold(InputType::Aim);
    Hold(InputType::Fire);
    Steps(3);
    ReleaseAll();
    Steps(5);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), rounds - 1);
    EXPECT_FLOAT_EQ(foe->Health.Max - foe->Health.Current, 20.0f * (1.0f + 0.0f));
    EXPECT_EQ(foe->LastHitOwner.get(), hero);
}

TEST_F(HeroWeapons, TheHeroIsTheRegistrysPlayer) { EXPECT_EQ(EntityManager::Instance().Player(), hero); }

} // namespace
} // namespace game::testing

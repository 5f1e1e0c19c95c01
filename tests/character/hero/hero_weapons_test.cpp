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

bool UnderBone(Transform* t, const std::string& bone) {
    for (; t; t = t->parent())
        if (t->gameObject()->name == bone) return true;
    return false;
}

TEST_F(HeroWeapons, TheHeroStartsWithItsFistsAndItsSlotsParkedInTheHand) {
    WeaponController* holder = hero->WeaponController();
    ASSERT_EQ(holder->WeaponSet.Count(), 6);
    ASSERT_TRUE(holder->CurrentWeapon());
    EXPECT_EQ(holder->CurrentWeapon()->Type, WeaponTypes::None);   // the fists
    struct Case { int slot; const char* weapon; } cases[] = {{0, "Fists"}, {1, "Bat"}, {2, "Pistol"}};
    for (const Case& c : cases) {
        Weapon* weapon = holder->WeaponSet.Slots[static_cast<size_t>(c.slot)].WeaponInstance.get();
        ASSERT_TRUE(weapon) << c.weapon;
        EXPECT_EQ(weapon->gameObject()->name.rfind(c.weapon, 0), 0u) << weapon->gameObject()->name;
        EXPECT_TRUE(UnderBone(weapon->transform(), "hand.R")) << c.weapon;
    }
    for (int empty : {3, 4, 5}) EXPECT_TRUE(holder->WeaponSlotIsEmpty(empty)) << empty;

    holder->ChooseSlot(2);
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_TRUE(pistol);
    EXPECT_TRUE(pistol->gameObject()->activeSelf());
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

TEST_F(HeroWeapons, TheHeroIsTheRegistrysPlayer) { EXPECT_EQ(EntityManager::Instance().Player(), hero); }

} // namespace
} // namespace game::testing

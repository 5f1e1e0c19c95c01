// The hero's weapon holder: one weapon in hand, the recorded attack, damage from the weapon and
// the stats, equip, unequip and lock with the saved loadout, and the slot-type table.
#include "combat/weapons/weapon_controller.h"

#include <gtest/gtest.h>

#include "character/hero/player.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/melee_weapon.h"
#include "progression/items/game_item_weapon.h"
#include "character/hero/target_manager.h"
#include "tests/combat/weapons/weapon_fixture.h"
#include "ui/shop/player_store_profile.h"

namespace weapon_tests {
namespace {

// Builds a body with a weapon holder and weapon templates for it. A test calls Holder first, since
// that creates the slots, the owner and the fists that the other steps rely on.
class HolderTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        PlayerStoreProfile::LoadLoadout();
        Loadout::RegisterType();
    }

    // A weapon template (inactive, registered as a template) with an item of that ID.
    template <class W>
    GameItemWeapon* Item(const char* name, int id, WeaponTypes type) {
        GameObject* go = GameObject::Create(name);
        W* weapon = go->AddComponent<W>();
        weapon->Type = type;
        weapon->Damage = 10;
        // The cartridge fields exist only on ranged weapons, so this branch must be dropped at
        // compile time for a melee type. An empty cartridge with 12 in reserve becomes 6 / 6 once
        // the weapon is in hand.
        if constexpr (std::is_base_of_v<RangedWeapon, W>) {
            GameObject::Create("Muzzle", go->transform());
            weapon->AmmoCartridgeCapacity = 6;
            weapon->AmmoOutOfCartridgeCount = 12;
        }
        // Switched off after its parts are added, so the template itself takes no part in the
        // scene; the holder works with an instance of it.
        go->SetActive(false);
        auto* item = GameObject::Create(std::string(name) + " item")->AddComponent<GameItemWeapon>();
        item->ID = id;
        item->Weapon = weapon;
        return item;
    }

    // The hero (or another entity) with a holder of slots: 0 fists (None), 1 Melee,
    // 2 Additional, 3 Main; fists already equipped in slot 0.
    WeaponController* Holder(bool hero = true) {
        GameObject* body = GameObject::Create("Body");
        // The cast gives both branches of the conditional one common type, as Player and Target
        // are different classes.
        owner = hero ? static_cast<HitEntity*>(body->AddComponent<Player>()) : body->AddComponent<Target>();
        owner->Faction = hero ? Faction::Player : Faction::Gang;
        // On the same body as the owner, because a holder on a body without one logs an error in
        // Initialization.
        holder = body->AddComponent<WeaponController>();
        ammoText = GameObject::Create("AmmoText")->AddComponent<Text>();
        holder->AmmoText = ammoText;
        for (WeaponSlotTypes type :
             {WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Additional, WeaponSlotTypes::Main}) {
            WeaponSlot slot;
            slot.WeaponSlotType = type;
            slot.Placeholder = GameObject::Create("Placeholder", body->transform());
            holder->WeaponSet.Slots.push_back(slot);
        }
        fists = Item<MeleeWeapon>("Fists", 1, WeaponTypes::None);
        // Slot 0 must have its prefab and its updated placeholder before Initialization, which
        // puts that slot's weapon in hand.
        holder->WeaponSet.Slots[0].WeaponPrefab = fists->Weapon;
        holder->UpdateWeaponSlotPlaceholder(0);
        holder->Initialization();
        return holder;
    }

    HitEntity* owner = nullptr;
    WeaponController* holder = nullptr;
    Text* ammoText = nullptr;
    GameItemWeapon* fists = nullptr;
};

// Reads a slot's item ID back from the profile, not from the holder. It gives -100 when no loadout
// was saved and -50 when the loadout has no entry for the slot; an unequipped slot is saved as 0.
int SavedSlot(int slot) {
    auto saved = BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<Loadout>>(PlayerStoreProfile::loadoutSavingKey);
    if (!saved) return -100;
    auto it = saved->Weapons.find(Loadout::KeyFromWeaponSlot(slot));
    return it == saved->Weapons.end() ? -50 : it->second;
}

TEST_F(HolderTest, InitializationPutsTheFistsInHand) {
    Holder();
    ASSERT_NE(holder->CurrentWeapon(), nullptr);
    // The weapon in hand is the slot's instance, not the template that the item points to.
    EXPECT_EQ(holder->CurrentWeapon(), holder->WeaponSet.Slots[0].WeaponInstance.get());
    EXPECT_TRUE(holder->CurrentWeapon()->gameObject()->activeSelf());
    EXPECT_EQ(holder->CurrentWeapon()->WeaponOwner(), owner);
    EXPECT_EQ(holder->Owner.get(), owner);
    // Stays None until Attack records a method, which is what the animation cue later reads.
    EXPECT_EQ(holder->attackTargetParameters.AttackMethod, AttackMethod::None);
    // Fists have no ammunition to show, so the text is hidden until a ranged weapon is in hand.
    EXPECT_FALSE(ammoText->enabled());
}

TEST_F(HolderTest, MissingOwnerAndTextAreLoggedAndTheHolderGoesOn) {
    GameObject* lone = GameObject::Create("Lone");
    auto* bare = lone->AddComponent<WeaponController>();
    // The body has no entity to act as owner. The error is logged, and the same holder must still
    // equip and choose a weapon below.
    bare->Initialization();
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't find owner!"));
    GameObject* heroBody = GameObject::Create("Hero");
    heroBody->AddComponent<Player>();
    heroBody->AddComponent<WeaponController>()->Initialization();
    EXPECT_TRUE(log.Contains(LogType::Error, "AmmoText is not set"));
    // The cue before any recorded attack.
    GameItemWeapon* pistol = Item<RangedWeapon>("Pistol", 5, WeaponTypes::Pistol);
    // An empty slot makes index 0 valid. Equipping into it returns 0, as there was no earlier
    // item.
    bare->WeaponSet.Slots.push_back(WeaponSlot{});
    EXPECT_EQ(bare->EquipWeapon(pistol, 0, false), 0);
    bare->ChooseSlot(0);
    // Attack was never called, so the method is still None and the cue reports it instead of
    // firing.
    bare->AttackWithWeapon();
    EXPECT_TRUE(log.Contains(LogType::Error, "Unsupported attack method!"));
}

TEST_F(HolderTest, EquippingChoosingAndUnequippingKeepOneWeaponInHandAndTheSavedLoadout) {
    Holder();
    GameItemWeapon* pistol = Item<RangedWeapon>("Pistol", 11, WeaponTypes::Pistol);
    GameItemWeapon* rifle = Item<RangedWeapon>("Rifle", 12, WeaponTypes::Rifle);
    // The result is the ID of the item replaced: 0 for an empty slot here, and 11 when the rifle
    // later takes the pistol's place. A refusal gives -1.
    EXPECT_EQ(holder->EquipWeapon(pistol, 2, false), 0);
    EXPECT_EQ(SavedSlot(2), 11);
    Weapon* parked = holder->WeaponSet.Slots[2].WeaponInstance.get();
    ASSERT_NE(parked, nullptr);
    // Equipping fills the slot without drawing the weapon; the instance waits, inactive, under the
    // slot's placeholder until ChooseSlot.
    EXPECT_FALSE(parked->gameObject()->activeSelf());
    EXPECT_EQ(parked->transform()->parent(), holder->WeaponSet.Slots[2].Placeholder->transform());

    holder->ChooseSlot(2);
    EXPECT_EQ(holder->CurrentWeapon(), parked);
    EXPECT_EQ(holder->currentSlotIndex, 2);
    EXPECT_TRUE(parked->gameObject()->activeSelf());
    EXPECT_FALSE(holder->WeaponSet.Slots[0].WeaponInstance->gameObject()->activeSelf());
    EXPECT_TRUE(ammoText->enabled());
    // Drawing the pistol runs its Init, which moves 6 of the 12 reserve rounds into the cartridge.
    EXPECT_EQ(ammoText->text, "6 / 6");
    // The holder listens only to the weapon in hand. One subscription must appear on drawing and
    // be gone once the fists replace it; a leftover one would handle a hit twice after the next
    // draw.
    EXPECT_EQ(parked->PerformAttackEvent.Count(), 1);
    EXPECT_EQ(parked->InflictDamageEvent.Count(), 1);

    // Equipping into the slot in hand first puts the fists in hand; the new weapon stays parked.
    EXPECT_EQ(holder->EquipWeapon(rifle, 2, false), 11);
    EXPECT_EQ(holder->CurrentWeapon(), holder->WeaponSet.Slots[0].WeaponInstance.get());
    EXPECT_FALSE(holder->WeaponSet.Slots[2].WeaponInstance->gameObject()->activeSelf());
    EXPECT_EQ(SavedSlot(2), 12);
    EXPECT_EQ(parked->PerformAttackEvent.Count(), 0);

    holder->UnEquipWeapon(2);
    // Unequipping writes 0 under the slot's key instead of removing the entry, so this is not -50.
    EXPECT_EQ(SavedSlot(2), 0);
    EXPECT_EQ(holder->WeaponSet.Slots[2].WeaponInstance.get(), nullptr);
    EXPECT_TRUE(holder->WeaponSlotIsEmpty(2));
}

TEST_F(HolderTest, BadSlotsAndALockedSetChangeNothing) {
    Holder();
    GameItemWeapon* pistol = Item<RangedWeapon>("Pistol", 11, WeaponTypes::Pistol);
    struct Case {
        int slot;
        bool locked;
    };
    // Four slots make 0 to 3 valid, so -1, 4 and 99 fall outside. The last row uses a good index,
    // so there the lock alone must refuse the call.
    for (const Case& c : std::vector<Case>{{-1, false}, {4, false}, {99, false}, {2, true}}) {
        c.locked ? holder->LockWeponSet() : holder->UnlockWeponSet();
        EXPECT_EQ(holder->EquipWeapon(pistol, c.slot, false), -1) << c.slot;
        holder->ChooseSlot(c.slot);
        holder->UnEquipWeapon(c.slot);
        EXPECT_EQ(holder->currentSlotIndex, 0) << c.slot;
    }
    // Refused calls must not write either: a saved loadout with no entry for the slot would give
    // -50 here.
    EXPECT_EQ(SavedSlot(2), -100);   // nothing was ever saved
    EXPECT_EQ(holder->EquipWeapon(nullptr, 2, false), -1);

    // Locked: a tap on a slot and an unequip are ignored, the fists only refreshed.
    holder->UnlockWeponSet();
    holder->EquipWeapon(pistol, 2, false);
    holder->ChooseSlot(2);
    holder->LockWeponSet();
    // Slot 0 holds the fists and is a valid choice, so only the lock keeps the pistol in hand
    // through these three calls.
    holder->ChooseSlot(0);
    holder->ActivateFists();
    holder->UnEquipWeapon(2);
    EXPECT_EQ(holder->currentSlotIndex, 2);
    EXPECT_EQ(holder->CurrentWeapon(), holder->WeaponSet.Slots[2].WeaponInstance.get());
    EXPECT_EQ(SavedSlot(2), 11);
}

TEST_F(HolderTest, ATemporaryWeaponNeverReachesTheLoadoutAndNeverDrawsOnTheReserve) {
    Holder();
    GameItemWeapon* pistol = Item<RangedWeapon>("Pistol", 11, WeaponTypes::Pistol);
    GameItemWeapon* questGun = Item<RangedWeapon>("QuestGun", 77, WeaponTypes::Pistol);
    holder->EquipWeapon(pistol, 2, false);
    // The third argument marks the weapon as temporary. It replaces the pistol in the slot and
    // returns its ID, 11, but the saved entry keeps the pistol.
    EXPECT_EQ(holder->EquipWeapon(questGun, 2, true), 11);
    auto* gun = dynamic_cast<RangedWeapon*>(holder->WeaponSet.Slots[2].WeaponInstance.get());
    ASSERT_NE(gun, nullptr);
    // The template has limited ammunition; being equipped as temporary is what makes the instance
    // endless.
    EXPECT_FALSE(gun->IsFiniteAmmo);
    EXPECT_EQ(SavedSlot(2), 11);
    // A later save of another slot still keeps the quest weapon out.
    GameItemWeapon* rifle = Item<RangedWeapon>("Rifle", 12, WeaponTypes::Rifle);
    // Saving for slot 3 must not pick up what slot 2 holds at that moment, or 77 would overwrite
    // 11.
    holder->EquipWeapon(rifle, 3, false);
    EXPECT_EQ(SavedSlot(2), 11);
    EXPECT_EQ(SavedSlot(3), 12);
    // Endless: the cartridge refills without touching the weapon's reserve.
    holder->ChooseSlot(2);
    gun->ammoInCartridgeCount = 0;
    gun->RechargeFinish();
    EXPECT_EQ(gun->ammoInCartridgeCount, 6);
    EXPECT_EQ(gun->AmmoCountText(), "6");
}

TEST_F(HolderTest, AHitDealsTheWeaponsDamageAndMeleeHitsOfTheHeroTheStatMultiplier) {
    struct Case {
        bool hero;
        bool melee;
        float expected;
    };
    // The hero's bat deals 10 * 2.5 = 25. The hero's pistol and an NPC's bat both stay at 10, so
    // the multiplier needs a hero and a melee weapon together.
    for (const Case& c : std::vector<Case>{{true, true, 25}, {true, false, 10}, {false, true, 10}}) {
        Engine::Instance().Reset();
        // The reset also removes the pool made in SetUp, so each row creates its own before the
        // holder is built.
        GameObject::Create("Pool")->AddComponent<PoolManager>();
        // The ranged stat is 0, so multiplying a pistol hit by it would give 0 instead of the
        // expected 10.
        HeroStats({{StatsList::MeleeWeaponDamage, 2.5f}, {StatsList::RangedWeaponDamage, 0.0f}});
        Holder(c.hero);
        // Called after the stats exist and the holder is set up, so that the holder takes over the
        // values for this row.
        holder->UpdatePlayerStats();
        GameItemWeapon* item = c.melee ? Item<MeleeWeapon>("Bat", 20, WeaponTypes::Melee)
                                       : Item<RangedWeapon>("Pistol", 21, WeaponTypes::Pistol);
        holder->EquipWeapon(item, c.melee ? 1 : 2, false);
        holder->ChooseSlot(c.melee ? 1 : 2);
        Weapon* weapon = holder->CurrentWeapon();
        Frame();
        Target* victim = Entity("Victim", Faction::Police, Vector3(0, 0, 3));
        // Raised by hand, so that only the holder's handler is tested: no aim, cast or ammunition
        // plays a part. Position and defence reduction must reach the victim unchanged.
        weapon->InflictDamageEvent.Invoke(weapon, owner, victim, Vector3(1, 2, 3), Vector3::forward, 0.25f);
        ASSERT_EQ(victim->hits.size(), 1u);
        EXPECT_FLOAT_EQ(victim->hits[0].damage, c.expected) << c.hero << c.melee;
        EXPECT_EQ(victim->hits[0].type, weapon->WeaponDamageType);
        EXPECT_EQ(victim->hits[0].owner, owner);
        EXPECT_EQ(victim->hits[0].position, Vector3(1, 2, 3));
        EXPECT_FLOAT_EQ(victim->hits[0].defenceReduction, 0.25f);
    }
}

TEST_F(HolderTest, TheRecordedAttackIsPerformedOnTheAnimationsCueWithItsFlash) {
    Holder();
    auto* effects = GameObject::Create("Effects")->AddComponent<WeaponManager>();
    // Without a target manager the gun would still spend a round but cast nothing.
    GameObject::Create("Targets")->AddComponent<TargetManager>();
    GameItemWeapon* pistol = Item<RangedWeapon>("Pistol", 11, WeaponTypes::Pistol);
    holder->EquipWeapon(pistol, 2, false);
    holder->ChooseSlot(2);
    auto* gun = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    gun->ShotSfx = ShotSFXType::Laser;
    Frames(60);
    // An attack takes two steps: Attack stores what to do, and AttackWithWeapon, called on the
    // animation's cue, carries it out. Ammunition, text and flash change in the second step.
    holder->Attack();
    EXPECT_EQ(gun->ammoInCartridgeCount, 6);   // recorded, not yet performed
    holder->AttackWithWeapon();
    EXPECT_EQ(gun->ammoInCartridgeCount, 5);
    // The text follows the weapon by itself; the test does not ask the holder to refresh it.
    EXPECT_EQ(ammoText->text, "5 / 6");
    EXPECT_EQ(effects->ShotEffectsStarted(), 1);
    EXPECT_EQ(effects->LastShotType(), ShotSFXType::Laser);
    // The record stays: the next cue after the cooldown fires again.
    Frames(60);
    holder->AttackWithWeapon();
    EXPECT_EQ(gun->ammoInCartridgeCount, 4);
}

TEST_F(HolderTest, EveryWeaponTypeGoesToItsKindOfSlot) {
    struct Case {
        WeaponTypes type;
        WeaponSlotTypes slot;
    };
    // The last row casts 42, which none of the rows above stands for, to check that an unlisted
    // type falls back to Universal.
    for (const Case& c : std::vector<Case>{{WeaponTypes::None, WeaponSlotTypes::None},
                                           {WeaponTypes::Melee, WeaponSlotTypes::Melee},
                                           {WeaponTypes::Pistol, WeaponSlotTypes::Additional},
                                           {WeaponTypes::SMG, WeaponSlotTypes::Additional},
                                           {WeaponTypes::Rifle, WeaponSlotTypes::Main},
                                           {WeaponTypes::Shotgun, WeaponSlotTypes::Main},
                                           {WeaponTypes::Heavy, WeaponSlotTypes::Heavy},
                                           {static_cast<WeaponTypes>(42), WeaponSlotTypes::Universal}})
        EXPECT_EQ(WeaponController::GetTargetSlot(c.type), c.slot) << static_cast<int>(c.type);
}

TEST_F(HolderTest, AFreeSlotMustBeAvailableAndEmptyAndMayBeUniversal) {
    WeaponSet set;
    auto slot = [](WeaponSlotTypes type) {
        WeaponSlot s;
        s.WeaponSlotType = type;
        return s;
    };
    // The universal slot lies between the two Main slots, so the index returned shows whether the
    // search goes in order and where it skips.
    set.Slots = {slot(WeaponSlotTypes::Main), slot(WeaponSlotTypes::Universal), slot(WeaponSlotTypes::Main)};
    auto* locked = GameObject::Create("Slot item")->AddComponent<GameItem>();
    locked->ID = 500;
    // A slot with an item here counts as available only once that item is bought; the other two
    // have none and are open from the start.
    set.Slots[0].BuyToUnlock = locked;
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 1);   // not bought: skipped
    // Marks item 500 as bought, which makes slot 0 the first match again.
    ShopManager::SetBIValue(500, 1);
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 0);
    GameObject* tmpl = GameObject::Create("Tmpl");
    Weapon* w = tmpl->AddComponent<MeleeWeapon>();
    // A prefab alone makes a slot count as occupied; no instance is created here.
    set.Slots[0].WeaponPrefab = w;
    set.Slots[1].WeaponPrefab = w;
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 2);
    // No slot is of type Heavy and the universal one is now occupied, so nothing is left to fall
    // back on.
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), -1);
    // This search looks at the type alone, so it finds slot 1 although a weapon is in it.
    EXPECT_EQ(set.FirstSlotOfType(WeaponSlotTypes::Universal), 1);
    // The pointer leads into the Slots vector itself, so it is valid only until that vector grows
    // or is replaced.
    EXPECT_EQ(set.GetEmptySlotOfType(WeaponSlotTypes::Main), &set.Slots[2]);
    EXPECT_EQ(set.WeaponInSlot(-1), nullptr);
    EXPECT_EQ(set.WeaponInSlot(3), nullptr);
    // An index outside the set counts as empty, so a true result does not prove that the slot
    // exists.
    EXPECT_TRUE(set.SlotIsEmpty(7));
}

} // namespace
} // namespace weapon_tests

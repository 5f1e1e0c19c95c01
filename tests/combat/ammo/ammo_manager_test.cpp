// The hero's reserves: one container per ammunition item, read from and saved to the shop's
// bought-item values, stacks added by pick-ups and the HUD text kept current.
#include "combat/ammo/ammo_manager.h"

#include <gtest/gtest.h>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/energy_ammo_container.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/items/game_item_ammo.h"
#include "tests/combat/weapons/weapon_fixture.h"

namespace weapon_tests {
namespace {

// Builds a small scene of ammo items, a manager and its containers, then compares each container's
// live count with the bought-item value saved under the item's ID. The two are separate stores, so
// the tests check when one is copied to the other: at first use, after an added stack, on an
// explicit update, and when the hero's gun reloads or is put away. Saved values that a container
// should start from must be set before the manager's first lookup. The last test needs no manager
// and checks a container that takes its count from hero stats.
class AmmoTest : public WeaponTest {
protected:
    GameItemAmmo* AmmoItem(int id, AmmoTypes type, int stack) {
        auto* item = GameObject::Create("Ammo item")->AddComponent<GameItemAmmo>();
        item->ID = id;
        item->AmmoType = type;
        item->ShopVariables.PerStackAmount = stack;
        return item;
    }
    // The manager with one placed container per item.
    AmmoManager* Manager(const std::vector<GameItemAmmo*>& items) {
        manager = GameObject::Create("AmmoManager")->AddComponent<AmmoManager>();
        for (GameItemAmmo* item : items) {
            // The containers are added after the manager component already exists, so the manager
            // can only find them by looking later, at first use.
            GameObject* holder = GameObject::Create(std::string(ToString(item->AmmoType)), manager->transform());
            holder->AddComponent<JointAmmoContainer>()->GameItemAmmo = item;
        }
        return manager;
    }
    AmmoManager* manager = nullptr;
};

TEST_F(AmmoTest, ContainersReadTheirSavedCountsAtFirstUse) {
    GameItemAmmo* nine = AmmoItem(100, AmmoTypes::mm9, 30);
    GameItemAmmo* shells = AmmoItem(101, AmmoTypes::cal12, 8);
    ShopManager::SetBIValue(100, 45);
    ShopManager::SetBIValue(101, -7);   // damaged: read as 0
    Manager({nine, shells});
    EXPECT_FALSE(manager->inited);
    EXPECT_EQ(AmmoManager::Instance(), manager);
    ASSERT_NE(manager->GetContainer(AmmoTypes::mm9), nullptr);
    // No frame has run since the check for false, so the lookups above did the initialising, not a
    // frame callback.
    EXPECT_TRUE(manager->inited);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->GetAmmoCount(), 45);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::cal12)->GetAmmoCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring("negative"));
    // A type without a container gives null, as does None, so callers must check the result.
    EXPECT_EQ(manager->GetContainer(AmmoTypes::Rocket), nullptr);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::None), nullptr);
}

TEST_F(AmmoTest, StacksAreAddedAndSavedAndABoughtStackReadsBackAtOnce) {
    GameItemAmmo* nine = AmmoItem(100, AmmoTypes::mm9, 30);
    Manager({nine});
    manager->AddAmmo(AmmoTypes::mm9);
    manager->AddAmmo(AmmoTypes::mm9);
    manager->AddAmmo(AmmoTypes::None);
    manager->AddAmmo(AmmoTypes::Rocket);   // no container: nothing
    // No value was saved for item 100, so the count starts at 0 and two stacks of 30 make 60.
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->GetAmmoCount(), 60);
    EXPECT_EQ(ShopManager::GetBIValue(100, false), 60);
    // The shop raises the saved value; the container takes it.
    ShopManager::SetBIValue(100, 90);
    // The saved value replaces the live count: 90, not 60 + 90.
    manager->UpdateAmmo(AmmoTypes::mm9);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->GetAmmoCount(), 90);
    // Another stack of the same item adds to the live count.
    manager->AddContainer(nine);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->GetAmmoCount(), 120);
}

TEST_F(AmmoTest, ACreatedContainerStartsAtOneStackAndIsNamedAfterItsType) {
    Manager({});
    GameItemAmmo* battery = AmmoItem(300, AmmoTypes::HVBattery, 5);
    manager->AddContainer(battery);
    JointAmmoContainer* container = manager->GetContainer(AmmoTypes::HVBattery);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject()->name, "HVBattery");
    EXPECT_EQ(container->GetAmmoCount(), 5);
    // The match is by type, not by item ID, so a second battery item adds no container.
    manager->CreateContainer(AmmoItem(301, AmmoTypes::HVBattery, 9));   // the type has one already
    EXPECT_EQ(manager->ammoContainers.size(), 1u);
    manager->CreateContainer(nullptr);
    manager->AddContainer(nullptr);
    EXPECT_EQ(manager->ammoContainers.size(), 1u);
}

TEST_F(AmmoTest, TheHerosReserveIsTheContainerAndIsSavedWhenItChanges) {
    GameItemAmmo* nine = AmmoItem(100, AmmoTypes::mm9, 30);
    ShopManager::SetBIValue(100, 25);
    Manager({nine});
    GameObject* body = GameObject::Create("Hero");
    auto* hero = body->AddComponent<Player>();
    auto* players = GameObject::Create("Players")->AddComponent<PlayerManager>();
    players->Player = hero;
    players->DefaulPlayer = hero;
    auto* holder = body->AddComponent<WeaponController>();
    players->WeaponController = holder;
    Text* text = GameObject::Create("AmmoText")->AddComponent<Text>();
    holder->AmmoText = text;
    holder->Owner = hero;
    auto* gun = WeaponUnder<RangedWeapon>(body);
    gun->AmmoType = AmmoTypes::mm9;
    gun->AmmoCartridgeCapacity = 10;
    holder->Weapons.emplace_back(gun);
    Frame();
    holder->InitWeapon(0);
    // Gun and manager share one container object, so a pick-up reaches the gun without any
    // copying.
    EXPECT_EQ(gun->AmmoContainer.get(), manager->GetContainer(AmmoTypes::mm9));
    // The reload moves 10 of the 25 saved rounds into the cartridge and leaves 15 in reserve.
    EXPECT_EQ(gun->AmmoCountText(), "10 / 15");
    EXPECT_EQ(ShopManager::GetBIValue(100, false), 15);   // saved after the reload
    EXPECT_EQ(text->text, "10 / 15");
    // A pick-up of the type in hand refreshes the HUD.
    manager->AddAmmo(AmmoTypes::mm9);
    EXPECT_EQ(text->text, "10 / 45");
    // Put away: the cartridge goes back and is saved.
    holder->Deinitialization();
    // The reserve of 45 takes back the 10 loaded rounds.
    EXPECT_EQ(ShopManager::GetBIValue(100, false), 55);
}

TEST_F(AmmoTest, AnEnergyContainerOfTheHeroCountsItsStamina) {
    HeroStats({{StatsList::Stamina, 80.0f}});
    GameObject* go = GameObject::Create("Battery");
    go->SetActive(false);
    auto* energy = go->AddComponent<EnergyAmmoContainer>();
    energy->IsPlayer = true;
    // Differs from the stamina on purpose, so the result shows which source was read.
    energy->ammoCount = 3;
    go->SetActive(true);
    EXPECT_EQ(energy->GetAmmoCount(), 80);
    stats->stamina.Change(-30.5f);
    // 80 - 30.5 leaves 49.5, and the fraction is dropped, not rounded up.
    EXPECT_EQ(energy->GetAmmoCount(), 49);
    energy->IsPlayer = false;
    // The flag is read at each call, and the stamina readings never overwrote the stored 3.
    EXPECT_EQ(energy->GetAmmoCount(), 3);
}

} // namespace
} // namespace weapon_tests

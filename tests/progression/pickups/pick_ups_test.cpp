// Pick-ups: the manager files its templates by class, places drops and keeps at most 20 of them;
// the hero's character sensor (or a car he drives) takes a pick-up, which gives its effect,
// posts its HUD line and goes back; a weapon on the ground is given and equipped, or refills
// its ammunition when the hero owns it already.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "character/sensors/character_sensor.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/weapons/weapon_controller.h"
#include "content/templates/pickups.h"
#include "content/templates/weapons.h"
#include "core/pool/pool_manager.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_manager.h"
#include "progression/pickups/bullets_pickup.h"
#include "progression/pickups/collection_pickup.h"
#include "progression/pickups/quest_pick_up.h"
#include "progression/pickups/energy_pickup.h"
#include "progression/pickups/health_pickup.h"
#include "progression/pickups/money_pickup.h"
#include "progression/pickups/pick_up_manager.h"
#include "progression/pickups/weapon_pickup.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/character/hero/hero_fixture.h"
#include "tests/core/world/sector_fixture.h"
#include "ui/hud/in_game_log_manager.h"
#include "ui/shop/loadout.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/shop_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace game::testing {
namespace {

// ---------------------------------------------------------------- the manager alone

class PickUpManagerTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    }
    template <class Kind>
    static Kind* Template(const std::string& name) {
        GameObject* t = SceneManager::GetActiveScene().CreateTemplate(name);
        t->AddComponent<SphereCollider>()->set_isTrigger(true);
        return t->AddComponent<Kind>();
    }
    PickUpManager* Manager(const std::vector<Ref<GameObject>>& pickups) {
        GameObject* go = GameObject::Create("PickUpManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<PickUpManager>();
        manager->Pickups = pickups;
        go->SetActive(true);
        return manager;
    }
};

TEST_F(PickUpManagerTest, TemplatesAreFiledByClassAndEachDropTakesItsTemplate) {
    auto* money = Template<MoneyPickup>("Money");
    auto* custom = Template<CustomMoneyPickup>("BigMoney");
    auto* nine = Template<BulletsPickup>("Nine");
    nine->BulletType = AmmoTypes::mm9;
    auto* small = Template<HealthPickup>("Small");
    small->HealthPackType = PickUpManager::HealthPackType::Small;
    auto* medium = Template<HealthPickup>("Medium");
    medium->HealthPackType = PickUpManager::HealthPackType::Medium;
    auto* large = Template<HealthPickup>("Large");
    large->HealthPackType = PickUpManager::HealthPackType::Large;
    auto* energyA = Template<EnergyPickup>("EnergyA");
    auto* energyB = Template<EnergyPickup>("EnergyB");
    auto* weapon = Template<WeaponPickup>("Gun");
    GameObject* stray = SceneManager::GetActiveScene().CreateTemplate("Stray");
    PickUpManager* manager =
        Manager({money->gameObject(), custom->gameObject(), nine->gameObject(), small->gameObject(), medium->gameObject(),
                 large->gameObject(), energyA->gameObject(), energyB->gameObject(), weapon->gameObject(), stray, nullptr});
    EXPECT_EQ(manager->moneyPickupPrefabs.size(), 2u);
    EXPECT_EQ(manager->bulletsPickupPrefabs.size(), 1u);
    EXPECT_EQ(manager->healthPackPrefabs.size(), 3u);
    EXPECT_EQ(manager->energyPackPrefabs.size(), 2u);
    EXPECT_EQ(manager->weaponPackPrefabs.size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "PickUpManager: Stray is no pick-up template of a known kind"));

    const Vector3 at(3, 0.5f, 4);
    const struct {
        const char* what;
        std::function<void()> generate;
        const char* copyOf;
    } drops[] = {
        {"money: the first money template", [&] { manager->GenerateMoneyOnPoint(at); }, "Money(Clone)"},
        {"bullets of the asked type", [&] { manager->GenerateBulletsOnPoint(at, AmmoTypes::mm9); }, "Nine(Clone)"},
        {"energy: the last energy template", [&] { manager->GenerateEnergyOnPoint(at); }, "EnergyB(Clone)"},
        {"health of the asked size",
         [&] { manager->GenerateHealthPackOnPoint(at, PickUpManager::HealthPackType::Large); }, "Large(Clone)"},
    };
    for (const auto& d : drops) {
        d.generate();
        ASSERT_FALSE(manager->DropedPickups().empty()) << d.what;
        PickUp* placed = manager->DropedPickups().back().get();
        EXPECT_EQ(placed->gameObject()->name, d.copyOf) << d.what;
        EXPECT_LT((placed->transform()->position() - at).magnitude(), 1e-4f) << d.what;
        EXPECT_TRUE(placed->gameObject()->activeInHierarchy()) << d.what;
    }
    // A random size is one of the three real ones, never a template of "Random".
    std::set<std::string> sizes;
    for (int i = 0; i < 40; ++i) {
        manager->GenerateHealthPackOnPoint(at, PickUpManager::HealthPackType::Random);
        sizes.insert(manager->DropedPickups().back()->gameObject()->name);
    }
    EXPECT_EQ(sizes, (std::set<std::string>{"Small(Clone)", "Medium(Clone)", "Large(Clone)"}));
    EXPECT_EQ(manager->Placed(PickUpManager::PickupType::HealthPack), 41);
}

// Money, bullets, health and quest items each have their clip; energy and collection items
// none (a collection item plays its own sound at the hero), and a collection item's template is
// filed as one.
TEST_F(PickUpManagerTest, EachKindTakesItsOwnClipAndCollectionItemsAreFiled) {
    auto* money = Template<MoneyPickup>("Money");
    auto* nine = Template<BulletsPickup>("Nine");
    auto* small = Template<HealthPickup>("Small");
    auto* quest = Template<QuestPickUp>("Phone");
    auto* energy = Template<EnergyPickup>("Energy");
    auto* picture = Template<CollectionPickup>("Picture");
    PickUpManager* manager = Manager({money->gameObject(), nine->gameObject(), small->gameObject(), energy->gameObject(),
                                      picture->gameObject()});
    EXPECT_EQ(manager->CollectionPackPrefabs.size(), 1u);
    EXPECT_FALSE(log.ContainsSubstring("is no pick-up template of a known kind"));
    manager->MoneyPickupSound = std::make_shared<AudioClip>();
    manager->BulletsPickupSound = std::make_shared<AudioClip>();
    manager->HealthPackPickupSound = std::make_shared<AudioClip>();
    manager->QuestItemPickupSound = std::make_shared<AudioClip>();
    EXPECT_EQ(manager->PickupSound(money), manager->MoneyPickupSound);
    EXPECT_EQ(manager->PickupSound(nine), manager->BulletsPickupSound);
    EXPECT_EQ(manager->PickupSound(small), manager->HealthPackPickupSound);
    EXPECT_EQ(manager->PickupSound(quest), manager->QuestItemPickupSound);
    EXPECT_EQ(manager->PickupSound(energy), nullptr);
    EXPECT_EQ(manager->PickupSound(picture), nullptr);
}

TEST_F(PickUpManagerTest, AMissingTemplateFailsWithItsFixedText) {
    auto* nine = Template<BulletsPickup>("Nine");
    nine->BulletType = AmmoTypes::mm9;
    PickUpManager* manager = Manager({nine->gameObject()});
    const Vector3 at(0, 0, 0);
    const struct {
        std::function<void()> generate;
        std::string text;
    } cases[] = {
        {[&] { manager->GenerateMoneyOnPoint(at); }, "Pickup Money not assigned!"},
        {[&] { manager->GenerateBulletsOnPoint(at, AmmoTypes::cal12); },
         "Pickup bullets for weapon " + std::string(ToString(AmmoTypes::cal12)) + " not assigned!"},
        {[&] { manager->GenerateEnergyOnPoint(at); }, "Energy prefab not assigned!"},
        {[&] { manager->GenerateHealthPackOnPoint(at, PickUpManager::HealthPackType::Medium); },
         "Pickup for Helathpack type of 1 not assigned!"},
    };
    for (const auto& c : cases) {
        try {
            c.generate();
            ADD_FAILURE() << "no failure: " << c.text;
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()), c.text);
        }
    }
    EXPECT_TRUE(manager->DropedPickups().empty());
}

// With 20 drops in the world a 21st sends the oldest back to the pool, and a respawner asking
// about it hears that it was taken; placing it again clears that.
TEST_F(PickUpManagerTest, TheTwentyFirstDropReturnsTheOldestWhichCountsAsTaken) {
    PickUpManager* manager = Manager({Template<MoneyPickup>("Money")->gameObject()});
    std::vector<Ref<PickUp>> placed;
    for (int i = 0; i < PickUpManager::MaxPlacedPickups; ++i) {
        manager->GenerateMoneyOnPoint(Vector3(static_cast<float>(i), 0, 0));
        placed.push_back(manager->DropedPickups().back());
    }
    ASSERT_EQ(manager->DropedPickups().size(), 20u);
    const Ref<PickUp> oldest = placed.front();
    EXPECT_FALSE(manager->PickupWasTaked(oldest.get()));

    manager->GenerateMoneyOnPoint(Vector3(99, 0, 0));
    EXPECT_EQ(manager->DropedPickups().size(), 20u);
    ASSERT_TRUE(oldest);   // parked in the pool, not destroyed
    EXPECT_FALSE(oldest->gameObject()->activeSelf());
    EXPECT_TRUE(manager->PickupWasTaked(oldest.get()));
    EXPECT_EQ(manager->DropedPickups().front(), placed[1]);
    EXPECT_FALSE(manager->PickupWasTaked(manager->DropedPickups().back().get()));
    for (const Ref<PickUp>& drop : manager->DropedPickups()) EXPECT_TRUE(drop->gameObject()->activeSelf());
}

// A pick-up spins a degree a frame; two seconds after it appears, and every two seconds from
// then, one outside the active sectors goes back to the pool while one near the camera stays.
class PickUpLife : public fixtures::SectorTest {};

TEST_F(PickUpLife, ItSpinsAndLeavesWhenItsSectorIsInactive) {
    MoveCamera(Vector3(0, 2, 0));
    MakeManager(Vector3::zero);
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* t = SceneManager::GetActiveScene().CreateTemplate("Coin");
    t->AddComponent<SphereCollider>()->set_isTrigger(true);
    GameObject* model = GameObject::Create("Model", t->transform());
    auto* kind = t->AddComponent<MoneyPickup>();
    kind->RotateCenter = model->transform();
    GameObject* go = GameObject::Create("PickUpManager");
    go->SetActive(false);
    go->AddComponent<PickUpManager>()->Pickups = {t};
    go->SetActive(true);
    PickUpManager* manager = PickUpManager::Instance();
    Frame();
    manager->GenerateMoneyOnPoint(Vector3(10, 0.5f, 10));
    const Ref<PickUp> near = manager->DropedPickups().back();
    manager->GenerateMoneyOnPoint(Vector3(350, 0.5f, 350));
    const Ref<PickUp> far = manager->DropedPickups().back();
    ASSERT_NE(near, far);
    ASSERT_TRUE(near->RotateCenter);
    EXPECT_NE(near->RotateCenter.get(), t->transform()->Find("Model"));   // the copy spins its own model

    Frames(90);   // 1.8 s
    EXPECT_NEAR(Quaternion::Angle(near->RotateCenter->localRotation(), Quaternion::identity), 90.0f, 0.5f);
    EXPECT_TRUE(far->gameObject()->activeSelf());
    Frames(15);   // past 2 s
    EXPECT_FALSE(far->gameObject()->activeSelf());
    EXPECT_TRUE(near->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- taking, with the game's hero

class PickUpTaking : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        Scene& scene = SceneManager::GetActiveScene();
        GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
        GameObject::Create("StuffManager")->AddComponent<StuffManager>();
        content::BuildAmmoManager(scene);
        content::BuildPickUpManager(scene);
        // The HUD's message log with its line template.
        GameObject* panel = GameObject::Create("MessageLog");
        panel->SetActive(false);
        messages = panel->AddComponent<InGameLogManager>();
        GameObject* line = GameObject::Create("Line", panel->transform());
        messages->TextSample = line->AddComponent<Text>();
        line->SetActive(false);
        panel->SetActive(true);
        // The game scene gives the hero's reach trigger its sensor.
        Transform* reach = hero->transform()->Find("CharacterSensor");
        ASSERT_TRUE(reach);
        if (!reach->GetComponent<CharacterSensor>()) reach->gameObject()->AddComponent<CharacterSensor>();
        Steps(2);
    }
    // A copy of the scene's pick-up template, at `at`.
    template <class Kind>
    Kind* Place(const char* templateName, Vector3 at) {
        GameObject* copy = Instantiate(SceneManager::GetActiveScene().FindTemplate(templateName), at, Quaternion::identity);
        copy->SetActive(true);
        return copy->GetComponent<Kind>();
    }
    bool Shown(const std::string& text) {
        Steps(30);   // the log shows its first waiting line at once, later ones 0.5 s apart
        return log.Contains("HUD: " + text);
    }
    InGameLogManager* messages = nullptr;
};

// The hero's sensor reaches the shotgun as he walks up to it: he owns it, it sits in the main
// slot, the HUD shows its name and the pick-up is gone. A second shotgun, owned now, gives one
// pack of its shells.
TEST_F(PickUpTaking, AWeaponOnTheGroundIsGivenAndEquippedThenRefillsItsAmmunition) {
    ItemsManager* items = ItemsManager::Instance();
    ASSERT_TRUE(items);
    auto* shotgunItem = dynamic_cast<GameItemWeapon*>(items->GetItem(content::weapon_ids::Shotgun));
    ASSERT_TRUE(shotgunItem);
    ASSERT_FALSE(ShopManager::BoughtAlredy(shotgunItem));
    const Ref<WeaponPickup> first = Place<WeaponPickup>("PickupShotgun", Vector3(0, 0.6f, 4.5f));
    Steps(10);
    ASSERT_TRUE(first);   // beyond the reach: it waits
    EXPECT_TRUE(first->gameObject()->activeSelf());

    Stick(0, 1);
    for (int i = 0; i < 150 && first; ++i) Steps(1);
    Stick(0, 0);
    EXPECT_FALSE(first);   // a placed copy outside the pool is destroyed
    EXPECT_TRUE(ShopManager::BoughtAlredy(shotgunItem));
    WeaponController* holder = hero->WeaponController();
    const int main = 3;   // the hero's one Main slot
    ASSERT_EQ(holder->WeaponSet.Slot(main)->WeaponSlotType, WeaponSlotTypes::Main);
    ASSERT_TRUE(holder->WeaponSet.Slot(main));
    EXPECT_EQ(holder->WeaponSet.Slot(main)->WeaponPrefab.get(), shotgunItem->Weapon.get());
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons[Loadout::KeyFromWeaponSlot(main)], shotgunItem->ID);
    EXPECT_TRUE(Shown("Shotgun"));

    JointAmmoContainer* shells = AmmoManager::Instance()->GetContainer(shotgunItem->Weapon->AmmoType);
    ASSERT_TRUE(shells);
    const int before = shells->AmmoCount();
    const Ref<WeaponPickup> second = Place<WeaponPickup>("PickupShotgun", Position() + Vector3(0, 0.6f, 0));
    Steps(3);
    EXPECT_FALSE(second);
    EXPECT_EQ(shells->AmmoCount(), before + shells->PerStackAmount());
    EXPECT_EQ(holder->WeaponSet.Slot(main)->WeaponPrefab.get(), shotgunItem->Weapon.get());
}

// A weapon goes into the free slot of its kind, else into the universal slot; with neither
// free it is only given. A second gift of an owned item adds nothing.
TEST_F(PickUpTaking, AWeaponWithoutAFreeSlotOfItsKindIsOnlyGiven) {
    ItemsManager* items = ItemsManager::Instance();
    auto* pistolItem = dynamic_cast<GameItemWeapon*>(items->GetItem(content::weapon_ids::Pistol));
    auto* shotgunItem = dynamic_cast<GameItemWeapon*>(items->GetItem(content::weapon_ids::Shotgun));
    auto* rifleItem = dynamic_cast<GameItemWeapon*>(items->GetItem(content::weapon_ids::Rifle));
    ASSERT_TRUE(pistolItem && shotgunItem && rifleItem);
    WeaponController* holder = hero->WeaponController();
    ASSERT_EQ(holder->WeaponSet.Slot(5)->WeaponSlotType, WeaponSlotTypes::Universal);
    Weapon* ownPistol = holder->WeaponSet.Slot(2)->WeaponInstance.get();
    ASSERT_TRUE(ownPistol);

    const struct {
        const char* pickup;
        GameItemWeapon* item;
        int slot;   // -1: not equipped
    } cases[] = {
        {"PickupPistol", pistolItem, 5},     // the side-arm slot is taken: the universal one
        {"PickupShotgun", shotgunItem, 3},   // the main slot is free
        {"PickupRifle", rifleItem, -1},      // main and universal both taken
    };
    for (const auto& c : cases) {
        Place<WeaponPickup>(c.pickup, Vector3(30, 0.6f, 30))->TakePickUp();
        EXPECT_TRUE(ShopManager::BoughtAlredy(c.item)) << c.pickup;
        std::string key;
        const bool equipped = StuffManager::AlredyEquiped(c.item, key);
        EXPECT_EQ(equipped ? Loadout::WeaponSlotFromKey(key) : -1, c.slot) << c.pickup;
        if (c.slot >= 0) {
            EXPECT_EQ(holder->WeaponSet.Slot(c.slot)->WeaponPrefab.get(), c.item->Weapon.get()) << c.pickup;
        }
    }
    EXPECT_EQ(holder->WeaponSet.Slot(2)->WeaponInstance.get(), ownPistol);
    EXPECT_EQ(ShopManager::GetBIValue(rifleItem->ID, false), 1);
    ShopManager::Give(rifleItem, false);
    EXPECT_EQ(ShopManager::GetBIValue(rifleItem->ID, false), 1);
}

// A weapon pick-up naming no catalogue item gives nothing and stays in the world.
TEST_F(PickUpTaking, AWeaponPickupWithoutItsItemStays) {
    auto* pickup = Place<WeaponPickup>("PickupShotgun", Vector3(20, 0.6f, 20));
    pickup->GameItemWeaponId = 424242;
    pickup->TakePickUp();
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains(LogType::Error, "WeaponPickup PickupShotgun(Clone): no weapon item of ID 424242 in the catalogue"));
}

// Who takes a pick-up: the hero's sensor and a car of the hero's faction; a stranger's car, a
// bare body and the hero's capsule alone do not.
TEST_F(PickUpTaking, OnlyTheHerosSensorOrACarHeDrivesTakesIt) {
    struct Case {
        const char* what;
        bool sensor;
        bool vehicle;
        Faction faction;
        bool taken;
    } cases[] = {
        {"the hero's sensor", true, false, Faction::NoneFaction, true},
        {"a car the hero drives", false, true, Faction::Player, true},
        {"a car of the police", false, true, Faction::Police, false},
        {"a body without a sensor", false, false, Faction::NoneFaction, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Vector3 at(-12.0f + 6.0f * static_cast<float>(n++), 0.5f, -12.0f);
        const std::string name = "PickupBullets" + std::string(ToString(AmmoTypes::mm9));
        const Ref<BulletsPickup> pickup = Place<BulletsPickup>(name.c_str(), at);
        GameObject* visitor = GameObject::Create("Visitor");
        visitor->transform()->set_position(at + Vector3(0, 0, 3));
        auto* body = visitor->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        GameObject* part = GameObject::Create("Part", visitor->transform());
        part->AddComponent<BoxCollider>()->set_isTrigger(c.sensor);
        if (c.sensor) part->AddComponent<CharacterSensor>();
        if (c.vehicle) visitor->AddComponent<VehicleStatus>()->Faction = c.faction;
        Steps(2);
        body->MovePosition(at);
        Steps(3);
        EXPECT_EQ(!pickup, c.taken) << c.what;
    }
}

// A health pack waits while the hero is well, and heals a share of the maximum once he is hurt.
TEST_F(PickUpTaking, AHealthPackIsTakenOnlyByAHurtHero) {
    const Ref<HealthPickup> pack = Place<HealthPickup>("PickupHealthSmall", Vector3(30, 0.5f, 30));
    const float max = hero->Health.Max;
    ASSERT_GT(max, 0.0f);
    hero->Health.Current = max;
    pack->TakePickUp();
    Steps(1);
    EXPECT_TRUE(pack);
    EXPECT_TRUE(pack->gameObject()->activeSelf());

    hero->Health.Current = max * 0.5f;
    pack->TakePickUp();
    Steps(1);   // a copy outside the pool is destroyed at the end of the frame
    EXPECT_FALSE(pack);
    EXPECT_NEAR(hero->Health.Current, max * 0.5f + std::trunc(0.2f * max), 0.05f);   // and one step's regeneration
    EXPECT_TRUE(Shown("+20HP"));
}

// Money: a whole amount in [80, 120] with its HUD line; the custom kind gives its fixed sum first,
// with a line of its own. Energy fills stamina by its count.
TEST_F(PickUpTaking, MoneyAndEnergyGiveTheirAmountsWithTheirLines) {
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    ASSERT_TRUE(info);
    const int start = PlayerInfoManager::Money();
    Place<MoneyPickup>("PickupMoney", Vector3(30, 0.5f, 30))->TakePickUp();
    const int drawn = PlayerInfoManager::Money() - start;
    EXPECT_GE(drawn, 80);
    EXPECT_LE(drawn, 120);
    EXPECT_TRUE(Shown(std::to_string(drawn) + " 硬币"));

    GameObject* bigTemplate = SceneManager::GetActiveScene().CreateTemplate("BigMoney");
    bigTemplate->AddComponent<CustomMoneyPickup>()->MoneyAmount = 1000;
    GameObject* big = Instantiate(bigTemplate, Vector3(30, 0.5f, 30), Quaternion::identity);
    big->SetActive(true);
    const int beforeBig = PlayerInfoManager::Money();
    big->GetComponent<CustomMoneyPickup>()->TakePickUp();
    const int bigGain = PlayerInfoManager::Money() - beforeBig;
    EXPECT_GE(bigGain, 1080);
    EXPECT_LE(bigGain, 1120);
    EXPECT_TRUE(Shown("1000 硬币"));
    EXPECT_TRUE(Shown(std::to_string(bigGain - 1000) + " 硬币"));

    hero->stats.stamina.Current = 10.0f;
    Place<EnergyPickup>("PickupEnergy", Vector3(30, 0.5f, 30))->TakePickUp();
    EXPECT_NEAR(hero->stats.stamina.Current, 45.0f, 0.5f);
    EXPECT_TRUE(Shown("+35 能量"));
}

// A person's money drop is a real pick-up: the hero walking over it takes it.
TEST_F(PickUpTaking, ADropOfAPersonIsTakenByTheHeroWalkingOverIt) {
    PickUpManager* manager = PickUpManager::Instance();
    const int start = PlayerInfoManager::Money();
    manager->GenerateMoneyOnPoint(Position() + Vector3(0, 0.5f, 3.5f));
    ASSERT_EQ(manager->DropedPickups().size(), 1u);
    const Ref<PickUp> drop = manager->DropedPickups().front();
    Stick(0, 1);
    for (int i = 0; i < 150 && drop->gameObject()->activeSelf(); ++i) Steps(1);
    Stick(0, 0);
    EXPECT_FALSE(drop->gameObject()->activeSelf());   // back in the pool
    EXPECT_TRUE(manager->DropedPickups().empty());
    EXPECT_TRUE(manager->PickupWasTaked(drop.get()));
    EXPECT_GE(PlayerInfoManager::Money() - start, 80);
}

} // namespace
} // namespace game::testing

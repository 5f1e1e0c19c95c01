// The catalogue: items by ID from the catalogue object's active children, a taken ID
// repaired, the weapon maxima, the kinds' purchase and match tests, and the ability switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/weapons/melee_weapon.h"
#include "progression/items/game_item_ability.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/fixtures/game_scene_fixture.h"

namespace game {
namespace {

// Counts the catalogue's Init calls of an item.
class CountedItem : public GameItem {
    COMPONENT(CountedItem)
public:
    int inits = 0;
    // Does not call the base Init, so the item does nothing but count.
    void Init() override { ++inits; }
};

// Holds an empty catalogue on the object "Items". Tests hang items under it with Item() and then
// call items->Init(), which gathers them, so whatever Init should see (IDs, weapons, ammunition
// types, inactive objects) has to be set before that call. Other managers are not created here; a
// test that needs one makes it itself.
class ItemCatalogue : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Items");
        items = root->AddComponent<ItemsManager>();
    }
    template <class T>
    T* Item(const std::string& name, int id) {
        // The item is made a child of the root because the catalogue collects its items from
        // there. The ID is assigned after AddComponent, which is early enough since nothing reads
        // it until Init.
        auto* item = GameObject::Create(name, root->transform())->AddComponent<T>();
        item->ID = id;
        item->ShopVariables.Name = name;
        return item;
    }
    GameObject* root = nullptr;
    ItemsManager* items = nullptr;
};

// Both items ask for 700007. The first child keeps it, while the second is moved to the instance
// ID of its own object and must be found under that new number.
TEST_F(ItemCatalogue, ATakenIdIsReplacedByTheObjectsOwnAndEveryItemIsInitialised) {
    // An ID far from the engine's instance identifiers, so that the repair cannot land on it.
    constexpr int taken = 700'007;
    CountedItem* first = Item<CountedItem>("First", taken);
    CountedItem* second = Item<CountedItem>("Second", taken);
    CountedItem* hidden = Item<CountedItem>("Hidden", 8);
    // Deactivated before Init, so its ID 8 never enters the catalogue and the final count is two,
    // not three.
    hidden->gameObject()->SetActive(false);
    items->Init();
    // A repeated Init must not initialise the items again; the counters below would read 2 if it
    // did.
    items->Init();   // once only

    EXPECT_EQ(items->GetItem(taken), first);
    EXPECT_EQ(second->ID, second->gameObject()->GetInstanceID());
    EXPECT_EQ(items->GetItem(second->ID), second);
    EXPECT_EQ(items->GetItem(8), nullptr) << "an inactive child is no item";
    EXPECT_EQ(items->GetItem(12345), nullptr);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 1);
    EXPECT_TRUE(log.ContainsSubstring("the ID 700007 of 'Second' is taken"));
    EXPECT_EQ(items->Items.size(), 2u);
}

TEST_F(ItemCatalogue, WeaponMaximaGrowWithTheCatalogueAndTheDamageIsCapped) {
    // The maxima are static and outlive a test, so they are cleared here; values left by an
    // earlier catalogue would otherwise take part in the comparison.
    GameItemWeapon::maxDamage = 0.0f;
    GameItemWeapon::minAttackDelay = 0.0f;
    struct Case {
        float damage, delay;
    };
    // Damage: 40, 500, 20 and 60 have 500 as their largest, which is held at 300. Delay: 0 is
    // passed over, then 0.8 is lowered to 0.3 and 0.5 does not change it, so the result is 0.3 and
    // not 0.
    const std::vector<Case> weapons = {{40.0f, 0.0f}, {500.0f, 0.8f}, {20.0f, 0.3f}, {60.0f, 0.5f}};
    int id = 100;
    for (const Case& c : weapons) {
        auto* weapon = GameObject::Create("Weapon" + std::to_string(id))->AddComponent<MeleeWeapon>();
        weapon->Damage = c.damage;
        weapon->AttackDelay = c.delay;
        // The weapon itself stays outside the catalogue's root; the item only refers to it, and
        // this link must exist before Init reads the damage and delay.
        Item<GameItemWeapon>("WeaponItem" + std::to_string(id), id)->Weapon = weapon;
        ++id;
    }
    items->Init();
    EXPECT_EQ(GameItemWeapon::maxDamage, 300.0f);
    EXPECT_EQ(GameItemWeapon::minAttackDelay, 0.3f) << "the first weapon's delay of 0 does not count";
}

TEST_F(ItemCatalogue, BonusesCanBeBoughtWhileTheyStillAddSomething) {
    // Money, VIP level and the maximum are all reached through this manager, so it has to exist
    // before the first of them is asked for.
    GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    const int maxMoney = PlayerInfoManager::Instance()->GetMaxValue(PlayerInfoType::Money);
    // The maximum lies 483,647 below the largest 32-bit int, so adding 100 to a balance 50 short
    // of it gives 2,147,000,050 and does not overflow.
    ASSERT_EQ(maxMoney, 2147000000);
    struct Case {
        const char* what;
        BonusTypes type;
        int value, money, vip;
        bool canBeBought;
    };
    // A VIP bonus is worth buying only above the present level. Money must fit entirely: 100 on
    // top of a balance 50 short of the maximum is refused, 50 lands exactly on it and is allowed.
    // A weapon slot depends on neither, so it stays available with both values high.
    const std::vector<Case> cases = {
        {"VIP 3 at VIP 3", BonusTypes::VIP, 3, 0, 3, false},
        {"VIP 3 at VIP 2", BonusTypes::VIP, 3, 0, 2, true},
        {"money 100 at 50 below the maximum", BonusTypes::Money, 100, maxMoney - 50, 0, false},
        {"money 50 at 50 below the maximum", BonusTypes::Money, 50, maxMoney - 50, 0, true},
        {"a weapon slot", BonusTypes::WeaponSlot, 1, maxMoney, 9, true},
    };
    auto* bonus = Item<GameItemBonus>("Bonus", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bonus->BonusType = c.type;
        bonus->BonusValue = c.value;
        PlayerInfoManager::set_Money(c.money);
        PlayerInfoManager::set_VipLevel(c.vip);
        EXPECT_EQ(bonus->CanBeBought(), c.canBeBought);
    }
    // The match test: one parameter the type, two the type and value; anything else no match.
    bonus->BonusType = BonusTypes::VIP;
    bonus->BonusValue = 2;
    EXPECT_TRUE(bonus->SameParametrWithOther({BonusTypes::VIP}));
    EXPECT_TRUE(bonus->SameParametrWithOther({BonusTypes::VIP, 2}));
    EXPECT_FALSE(bonus->SameParametrWithOther({BonusTypes::VIP, 3}));
    EXPECT_FALSE(bonus->SameParametrWithOther({BonusTypes::Money}));
    EXPECT_FALSE(bonus->SameParametrWithOther({}));
    EXPECT_FALSE(bonus->SameParametrWithOther({std::string("VIP")}));
}

// Three items share two ammunition types. The 9 mm reserve is placed by hand and the rockets have
// none, so Init creates just one: two containers in all, with the second 9 mm item adding nothing.
TEST_F(ItemCatalogue, AnAmmunitionItemMakesAReserveOnlyForATypeWithout) {
    auto* manager = GameObject::Create("AmmoManager")->AddComponent<AmmoManager>();
    auto* placed = Item<GameItemAmmo>("Placed9mm", 60);
    placed->AmmoType = AmmoTypes::mm9;
    // This reserve is linked to its item before Init, and the link must survive it even though
    // another 9 mm item follows.
    GameObject::Create("mm9", manager->transform())->AddComponent<JointAmmoContainer>()->GameItemAmmo = placed;
    auto* second = Item<GameItemAmmo>("More9mm", 61);
    second->AmmoType = AmmoTypes::mm9;
    auto* rockets = Item<GameItemAmmo>("Rockets", 62);
    rockets->AmmoType = AmmoTypes::Rocket;
    rockets->ShopVariables.PerStackAmount = 4;
    items->Init();

    EXPECT_EQ(manager->ammoContainers.size(), 2u);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->GameItemAmmo.get(), placed);
    JointAmmoContainer* created = manager->GetContainer(AmmoTypes::Rocket);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "Rocket");
    // A created reserve takes its type's name and starts with one stack, here the PerStackAmount
    // of 4.
    EXPECT_EQ(created->AmmoCount(), 4);
    EXPECT_TRUE(second->SameParametrWithOther({AmmoTypes::mm9}));
    EXPECT_FALSE(second->SameParametrWithOther({AmmoTypes::Rocket}));
}

// The ability switches on the demo city's hero: each item turns its flags on and off, and a
// flight item with both invulnerability flags acts as the explosion kind only.
class AbilityItems : public fixtures::GameSceneTest {};

// The items stand on objects of their own and are switched by direct Enable and Disable calls,
// without the catalogue. They all write to the same controller and hero, so each block first
// brings the flags it checks to a known state.
TEST_F(AbilityItems, EachAbilitySwitchesItsFlagsOnTheHeroAndBack) {
    PlayerManager* players = PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    AnimationController* controller = players->AnimationController.get();
    Player* hero = players->Player.get();
    ASSERT_TRUE(controller && hero);
    auto* catalogue = GameObject::Create("TestAbilities");

    // Both flags: only the explosion flag changes.
    auto* both = catalogue->AddComponent<GameItemFly>();
    both->ExplosionInvulnerInFly = both->CollisionInvulnerInFly = true;
    // Both flags are cleared first, so a true value afterwards can only come from Enable().
    controller->RDExpInvulOnFly = false;
    controller->RDCollInvulOnFly = false;
    both->Enable();
    EXPECT_TRUE(controller->RDExpInvulOnFly);
    EXPECT_FALSE(controller->RDCollInvulOnFly);

    GameObject* flyButton = GameObject::Create("FlyButton");
    auto* fly = GameObject::Create("Fly")->AddComponent<GameItemFly>();
    fly->FlyButton = flyButton;
    // Switching off first gives a known start: the flag, the button and the hero's default move
    // state are all reset before Enable() turns the flag and the button on.
    fly->Disable();
    EXPECT_FALSE(controller->UseSuperFly);
    EXPECT_FALSE(flyButton->activeSelf());
    EXPECT_EQ(hero->defMoveState, Player::MoveState::Default);
    fly->Enable();
    EXPECT_TRUE(controller->UseSuperFly);
    EXPECT_TRUE(flyButton->activeSelf());

    auto* rope = GameObject::Create("Rope")->AddComponent<GameItemRope>();
    rope->Disable();
    EXPECT_FALSE(controller->useRope);
    // UseInFly selects which flag Enable() writes. The plain rope flag is still false from the
    // Disable() above, which is why it can show that this variant does not touch it.
    rope->UseInFly = true;
    rope->Enable();
    EXPECT_TRUE(controller->UseRopeWhileFlying);
    EXPECT_FALSE(controller->useRope) << "the flying variant leaves the plain rope alone";

    auto* climb = GameObject::Create("Climb")->AddComponent<GameItemWallClimb>();
    climb->Disable();
    EXPECT_FALSE(controller->EnableClimbWalls);
    climb->Enable();
    EXPECT_TRUE(controller->EnableClimbWalls);

    auto* landing = GameObject::Create("Landing")->AddComponent<GameItemSuperLanding>();
    landing->Enable();
    EXPECT_TRUE(controller->useSuperheroLandings);
    // Equal callbacks mean the same object and the same method, so this shows that the item swaps
    // the hero's landing handler, and the check after Disable() that it puts the ordinary one
    // back.
    EXPECT_TRUE(controller->OnFallImpactCallback == AnimationController::OnFallImpact(hero, &Player::OnFallImpactSuperhero));
    landing->Disable();
    EXPECT_FALSE(controller->useSuperheroLandings);
    EXPECT_TRUE(controller->OnFallImpactCallback == AnimationController::OnFallImpact(hero, &Player::OnFallImpact));
    // With this option Enable() sets the flag on the hero instead of the controller's, so
    // useSuperheroLandings stays false as Disable() left it.
    landing->SuperLandingExplosion = true;
    landing->Enable();
    EXPECT_TRUE(hero->UseSuperLandingExplosion);
    EXPECT_FALSE(controller->useSuperheroLandings);

    // Only the hero in his own body may take an ability.
    EXPECT_TRUE(fly->CanBeEquiped());
}

} // namespace
} // namespace game

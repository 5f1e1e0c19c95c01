// Equipping on the demo city's hero: each kind of item and its effect, the skin slots with
// their conflicts and renderers, the toggle, the stat bonuses of what is worn (each item
// once), and dressing from a saved loadout that holds IDs the catalogue does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/abilities/player_ability_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "content/templates/item_catalogue.h"
#include "content/templates/weapons.h"
#include "core/saved_data/base_profile.h"
#include "progression/items/game_item_accessory.h"
#include "progression/items/game_item_ability.h"
#include "progression/items/game_item_clothes.h"
#include "progression/items/game_item_pack.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_helper.h"
#include "progression/items/stuff_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/powerups/game_item_power_up.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/shop_manager.h"
#include "vehicles_traffic/garage/garage_manager.h"

namespace game {
namespace {

namespace ids = content::item_ids;

class Equipping : public fixtures::GameSceneTest {
protected:
    static GameItem* ItemOf(int id) { return ItemsManager::Instance()->GetItem(id); }
    template <class T>
    static T* As(int id) {
        T* item = dynamic_cast<T*>(ItemOf(id));
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    static StuffManager& Stuff() { return *StuffManager::Instance(); }
    static Player& Hero() { return *PlayerManager::Instance()->Player; }
    static const Loadout& Current() { return PlayerStoreProfile::CurrentLoadout(); }
    static int Slot(const char* key) { return Current().Skin.at(key); }
    static SkinnedMeshRenderer* Renderer(SkinSlot slot) { return StuffManager::CurrentHelper()->GetRenderer(slot); }
    // The loadout as stored, read back as a new process would.
    static std::shared_ptr<Loadout> Stored() {
        return BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<Loadout>>(PlayerStoreProfile::loadoutSavingKey);
    }
};

TEST_F(Equipping, EachKindHasItsEffect) {
    ASSERT_NE(StuffManager::Instance(), nullptr);
    ASSERT_NE(StuffManager::CurrentHelper(), nullptr);
    const float health = Hero().Health.Max;

    // Clothes: worn in their slots, their bonuses in the hero's stats.
    Stuff().EquipItem(ItemOf(ids::KevlarVest), false);
    EXPECT_EQ(Slot("BodyID"), ids::KevlarVest);
    EXPECT_EQ(Slot("ArmsID"), ids::KevlarVest);
    EXPECT_FLOAT_EQ(Hero().Health.Max, health + 50.0f) << "two slots, one bonus";
    EXPECT_FLOAT_EQ(Hero().Defence.GetValue(DamageType::Bullet), 0.1f);
    EXPECT_TRUE(log.ContainsSubstring("StuffManager: clothes bonuses: Health +50 BulletsDefence +0.1"));

    // An accessory: its model on the placeholder of its main slot.
    Stuff().EquipItem(ItemOf(ids::Cape), false);
    Transform* back = StuffManager::CurrentHelper()->GetPlaceholder(SkinSlot::Back);
    ASSERT_EQ(back->childCount(), 1);
    EXPECT_EQ(back->GetChild(0)->gameObject()->name, "CapeModel(Clone)");

    // Bonuses: money added, a VIP level only raised.
    PlayerInfoManager::set_Money(100);
    PlayerInfoManager::set_VipLevel(3);
    Stuff().EquipItem(ItemOf(ids::MoneyBonus), false);
    Stuff().EquipItem(ItemOf(ids::VipBonus), false);
    EXPECT_EQ(PlayerInfoManager::Money(), 10100);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 3);
    PlayerInfoManager::set_VipLevel(0);
    Stuff().EquipItem(ItemOf(ids::VipBonus), false);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 1);

    // A power-up: the equip action is a toggle.
    auto* powerUp = As<GameItemPowerUp>(ids::AdrenalineShot);
    Stuff().EquipItem(powerUp, false);
    EXPECT_TRUE(powerUp->isActive);
    EXPECT_TRUE(StuffManager::AlredyEquiped(powerUp));
    Stuff().EquipItem(powerUp, true);
    EXPECT_FALSE(powerUp->isActive) << "through EquipItem a power-up always toggles";

    // A vehicle that is the garage's main vehicle already changes nothing.
    GameItem* car = ItemOf(ids::SportsCar);
    EXPECT_TRUE(StuffManager::AlredyEquiped(car));
    Stuff().EquipItem(car, false);
    EXPECT_FALSE(BaseProfile::HasKey(GarageManager::VehicleKey));

    // A pack gives what it holds.
    Stuff().EquipItem(ItemOf(ids::StarterPack), false);
    EXPECT_TRUE(ShopManager::BoughtAlredy(ids::CombatBoots));
    EXPECT_TRUE(ShopManager::BoughtAlredy(ids::Sunglasses));
    EXPECT_TRUE(ShopManager::BoughtAlredy(ids::MoneyBonus));

    // Every change is saved.
    const std::shared_ptr<Loadout> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Skin.at("BodyID"), ids::KevlarVest);
    EXPECT_EQ(stored->Skin.at("BackPlaceID"), ids::Cape);
}

TEST_F(Equipping, AHelmetTakesTheMaskOffWithItsAbilityAndDrawsItsMainSlotOnly) {
    auto* mask = As<GameItemAccessory>(ids::Mask);
    auto* helmet = As<GameItemClothes>(ids::Helmet);
    auto* kick = As<GameItemAbility>(ids::SuperKickAbility);
    mask->RelatedAbilitys = {kick};
    Stuff().EquipItem(mask, false);
    PlayerAbilityManager::AddAbility(kick, 0);
    ASSERT_EQ(Slot("FaceID"), ids::Mask);
    ASSERT_FALSE(StuffManager::SkinSlotIsEmpty(SkinSlot::Mask));
    EXPECT_EQ(StuffManager::GetSkinConflicts(helmet), (std::vector<GameItem*>{mask}));

    Stuff().EquipItem(helmet, false);
    EXPECT_EQ(Slot("HeadID"), ids::Helmet);
    EXPECT_EQ(Slot("FaceID"), ids::Helmet);
    EXPECT_EQ(Slot("MaskID"), 0);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(kick)) << "the mask's ability came off with it";
    Frame();   // the mask's model goes at the frame's end
    EXPECT_EQ(StuffManager::CurrentHelper()->GetPlaceholder(SkinSlot::Mask)->childCount(), 0);
    EXPECT_TRUE(Renderer(SkinSlot::Head)->enabled());
    EXPECT_EQ(Renderer(SkinSlot::Head)->sharedMesh, helmet->SkinMesh);
    EXPECT_FALSE(Renderer(SkinSlot::Face)->enabled());
    EXPECT_EQ(StuffManager::ItemInSkinSlot(SkinSlot::Face), helmet);
}

TEST_F(Equipping, TheEquipActionTogglesAndEquipOnlyOnlyPutsOn) {
    GameItem* vest = ItemOf(ids::KevlarVest);
    const float health = Hero().Health.Max;
    struct Step {
        bool equipOnly;
        bool wornAfter;
    };
    const std::vector<Step> steps = {{false, true}, {true, true}, {false, false}, {true, true}};
    for (const Step& s : steps) {
        Stuff().EquipItem(vest, s.equipOnly);
        EXPECT_EQ(StuffManager::AlredyEquiped(vest), s.wornAfter);
        EXPECT_FLOAT_EQ(Hero().Health.Max, health + (s.wornAfter ? 50.0f : 0.0f));
        EXPECT_EQ(Stored()->Skin.at("BodyID"), s.wornAfter ? ids::KevlarVest : 0);
    }
}

TEST_F(Equipping, AWeaponGoesIntoAnEmptySlotOfItsKindAndASecondPressEmptiesIt) {
    WeaponController* holder = StuffManager::HeroWeaponController();
    ASSERT_NE(holder, nullptr);
    auto* shotgun = As<GameItemWeapon>(content::weapon_ids::Shotgun);
    auto* rifle = As<GameItemWeapon>(content::weapon_ids::Rifle);
    const int slot = holder->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(rifle->Weapon.get()));
    if (slot != -1) {
        Stuff().EquipItem(rifle, false);
        EXPECT_EQ(Current().Weapons.at(Loadout::KeyFromWeaponSlot(slot)), rifle->ID);
    }
    // Into a chosen slot; the same slot once more empties it.
    Stuff().EquipWeapon(shotgun, 3, false);
    EXPECT_EQ(Current().Weapons.at("WeaponSlot3"), shotgun->ID);
    EXPECT_EQ(Stored()->Weapons.at("WeaponSlot3"), shotgun->ID);
    Stuff().EquipWeapon(shotgun, 3, false);
    EXPECT_EQ(Current().Weapons.at("WeaponSlot3"), 0);
    EXPECT_TRUE(StuffManager::WeaponSlotIsEmpty(3));
}

// A quest's weapon is held for the quest only: whatever is saved afterwards never holds it.
TEST_F(Equipping, ATemporaryWeaponNeverReachesTheSavedLoadout) {
    WeaponController* holder = StuffManager::HeroWeaponController();
    auto* minigun = As<GameItemWeapon>(content::weapon_ids::Minigun);
    const int before = Current().Weapons.count("WeaponSlot4") ? Current().Weapons.at("WeaponSlot4") : 0;
    holder->EquipWeapon(minigun, 4, true);
    Stuff().EquipItem(ItemOf(ids::KevlarVest), false);   // a change that saves the loadout
    const std::shared_ptr<Loadout> stored = Stored();
    ASSERT_TRUE(stored);
    const int saved = stored->Weapons.count("WeaponSlot4") ? stored->Weapons.at("WeaponSlot4") : 0;
    EXPECT_EQ(saved, before);
    EXPECT_NE(saved, minigun->ID);
    EXPECT_EQ(stored->Skin.at("BodyID"), ids::KevlarVest);
}

// A saved loadout naming items the catalogue lacks (or of the wrong kind) dresses the rest,
// logs each, and keeps the unknown IDs for a later catalogue.
TEST_F(Equipping, DressingFromTheSaveSkipsUnknownItemsAndKeepsThem) {
    Loadout saved;
    saved.Skin["BodyID"] = ids::KevlarVest;
    saved.Skin["ArmsID"] = ids::KevlarVest;
    saved.Skin["HatID"] = 999'999;
    saved.Skin["FootsID"] = ids::AdrenalineShot;   // no skin
    saved.Weapons["WeaponSlot2"] = 888'888;
    Loadout::RegisterType();
    BaseProfile::StoreValue(std::make_shared<Loadout>(saved), PlayerStoreProfile::loadoutSavingKey);
    const float health = Hero().Health.Max;
    Stuff().Init();

    EXPECT_FLOAT_EQ(Hero().Health.Max, health + 50.0f);
    EXPECT_TRUE(log.ContainsSubstring("the loadout's HatID holds 999999"));
    EXPECT_TRUE(log.ContainsSubstring("the loadout's WeaponSlot2 holds 888888"));
    EXPECT_TRUE(log.ContainsSubstring("the loadout's FootsID holds " + std::to_string(ids::AdrenalineShot)));
    const std::shared_ptr<Loadout> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Skin.at("HatID"), 999'999);
    EXPECT_EQ(stored->Weapons.at("WeaponSlot2"), 888'888);
}

} // namespace
} // namespace game

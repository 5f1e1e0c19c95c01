// The player's progress in the demo city as `city` plays it: the hero's kills pay experience and
// levels (also after a switch of bodies), the resurrection takes its price, defence upgrades
// reach the hero's defence, the meters show on the HUD, and the ammunition and the weapon
// loadout are kept, counted once, across loads of the scene, the exit to the menu and quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/death/player_die_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/registry/entity_manager.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "content/templates/weapons.h"
#include "core/saved_data/base_profile.h"
#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/level_manager.h"
#include "progression/stats/stat_bar.h"
#include "progression/stats/stat_text.h"
#include "progression/stats/stats_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/hud/ui_game.h"
#include "ui/menus/universal_yes_no_panel.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/shop_manager.h"

using namespace game;

namespace {

class DemoCityProgress : public fixtures::GameSceneTest {
protected:
    static Player* Hero() { return PlayerManager::Instance() ? PlayerManager::Instance()->Player.get() : nullptr; }
    static WeaponController* Holder() { return PlayerManager::Instance()->DefaultWeaponController.get(); }
    static HitEntity* Victim(Faction faction, float experience) {
        GameObject* object = GameObject::Create("Victim");
        auto* victim = object->AddComponent<HitEntity>();
        victim->Faction = faction;
        victim->ExperienceForAKill = experience;
        victim->Initialization(true);
        return victim;
    }
    static GameObject* UiObject(const std::string& path) {
        GameObject* canvas = GameObject::Find("UI/Canvas");
        Transform* found = canvas ? canvas->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    // The hero's 9 mm rounds: in the reserve and in the pistol's cartridge when it is in hand.
    static int Rounds9mm() {
        JointAmmoContainer* reserve = AmmoManager::Instance()->GetContainer(AmmoTypes::mm9);
        int rounds = reserve ? reserve->GetAmmoCount() : 0;
        auto* inHand = dynamic_cast<RangedWeapon*>(Holder()->CurrentWeapon());
        if (inHand && inHand->AmmoType == AmmoTypes::mm9) rounds += inHand->AmmoInCartridgeCount();
        return rounds;
    }
    static int Saved9mm() { return ShopManager::GetBIValue(content::weapon_ids::Ammo9mm, false); }
    void TakeSlot(int slot) {
        Tap("UI/Canvas/Game/Weapon");
        Tap("UI/Canvas/WeaponPanel/Slot" + std::to_string(slot));
    }
    // The HUD's exit to the menu, answered yes.
    void ExitToMenu() {
        ASSERT_NE(UIGame::Instance(), nullptr);
        UIGame::Instance()->ExitInMenu();
        Frame();
        ASSERT_NE(UniversalYesNoPanel::Instance(), nullptr);
        UniversalYesNoPanel::Instance()->YesClick();
        Frames(2);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    }
    // The scene as a new session finds it: loaded again on the same store.
    void LoadGameAgain() {
        SceneManager::LoadScene("Game");
        Frames(2);
    }
};

} // namespace

TEST_F(DemoCityProgress, TheHerosKillsPayExperienceAndLevelsAlsoAfterASwitchOfBodies) {
    ASSERT_NE(LevelManager::Instance(), nullptr);
    ASSERT_NE(PlayerInfoManager::Instance(), nullptr);
    std::vector<HitEntity*> kills;
    struct Listener {
        std::vector<HitEntity*>* kills;
        void Kill(HitEntity* e) { kills->push_back(e); }
    } listener{&kills};
    const EventToken token = EntityManager::Instance().PlayerKillEvent.Subscribe(&listener, &Listener::Kill);

    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    HitEntity* first = Victim(Faction::Gang, 1200.0f);
    first->Die(Hero());
    // 1100 buys level 2; 100 are left toward the next 1210, with one upgrade point.
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), 100);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_EQ(LevelManager::Instance()->ExpForNextLevel, 1210);

    Player* own = Hero();
    PlayerManager::Instance()->SwitchPlayer(SceneManager::GetActiveScene().FindTemplate("Hero"));
    Frame();
    Player* switched = Hero();
    ASSERT_NE(switched, own);
    HitEntity* second = Victim(Faction::Gang, 50.0f);
    second->Die(switched);
    EXPECT_EQ(PlayerInfoManager::Experience(), 150);
    EXPECT_EQ(kills, (std::vector<HitEntity*>{first, second}));
    EntityManager::Instance().PlayerKillEvent.Unsubscribe(token);
}

TEST_F(DemoCityProgress, TheResurrectionAtTheHospitalTakesItsPrice) {
    PlayerDieManager* deaths = PlayerDieManager::Instance();
    ASSERT_NE(deaths, nullptr);
    ASSERT_GT(deaths->HospitalRessurectCost, 0);
    PlayerInfoManager::set_Money(5000);
    Player* hero = Hero();
    hero->OnHit(DamageType::Instant, nullptr, 100000.0f, hero->transform()->position(), Vector3::forward, 0.0f);
    for (int i = 0; i < 50 * 20 && !log.Contains("Hero resurrected at"); ++i) Frame();
    ASSERT_TRUE(log.Contains("Hero resurrected at HospitalRessurectPoint, paid " +
                             std::to_string(deaths->HospitalRessurectCost)));
    EXPECT_EQ(PlayerInfoManager::Money(), 5000 - deaths->HospitalRessurectCost);
}

TEST_F(DemoCityProgress, DefenceUpgradesReachTheHerosDefence) {
    struct Case {
        const char* button;
        DamageType type;
    };
    const std::vector<Case> cases = {
        {"Upgrades/Defence/BulletsDefence", DamageType::Bullet},
        {"Upgrades/Defence/EnergyDefence", DamageType::Energy},
        {"Upgrades/Defence/ExplosionsDefence", DamageType::Explosion},
        {"Upgrades/Defence/MeleeHitDefence", DamageType::MeleeHit},
    };
    GameObject* screen = UiObject("Upgrades");
    ASSERT_NE(screen, nullptr);
    screen->SetActive(true);
    Tap("UI/Canvas/Upgrades/TabDefence");
    PlayerInfoManager::set_UpgradePoints(static_cast<int>(cases.size()));
    Player* hero = Hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_FLOAT_EQ(hero->Defence.GetValue(c.type), 0.0f);
        Tap("UI/Canvas/" + std::string(c.button));
        EXPECT_FLOAT_EQ(hero->Defence.GetValue(c.type), 0.05f);
        hero->Health.Set(hero->Health.Max);
        hero->OnHit(c.type, nullptr, 100.0f, hero->transform()->position(), Vector3::forward, 0.0f);
        EXPECT_NEAR(hero->Health.Max - hero->Health.Current, 95.0f, 1e-3f);
    }
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
}

TEST_F(DemoCityProgress, TheHudShowsTheHerosHealthAndStamina) {
    auto* health = UiObject("Game/HealthBar") ? UiObject("Game/HealthBar")->GetComponent<StatBar>() : nullptr;
    auto* stamina = UiObject("Game/StaminaText") ? UiObject("Game/StaminaText")->GetComponent<StatText>() : nullptr;
    ASSERT_NE(health, nullptr);
    ASSERT_NE(stamina, nullptr);
    Player* hero = Hero();
    hero->OnHit(DamageType::Instant, nullptr, hero->Health.Max / 4, hero->transform()->position(), Vector3::forward, 0.0f);
    EXPECT_NEAR(health->slider->value(), 0.75f, 0.02f);
    hero->stats.stamina.SetAmount(-40.0f);
    EXPECT_EQ(stamina->text->text, std::to_string(static_cast<int>(hero->stats.stamina.Current + 0.5f)));
}

TEST_F(DemoCityProgress, AWeaponTakenAndSavedIsInItsSlotInTheNextSession) {
    ASSERT_TRUE(Holder()->WeaponSlotIsEmpty(3));
    GameItem* shotgun = ItemsManager::Instance()->GetItem(content::weapon_ids::Shotgun);
    ASSERT_NE(shotgun, nullptr);
    ShopManager::Give(shotgun, false);   // as the shotgun lying in the street gives it
    ASSERT_FALSE(Holder()->WeaponSlotIsEmpty(3));

    LoadGameAgain();
    ASSERT_FALSE(Holder()->WeaponSlotIsEmpty(3));
    EXPECT_EQ(Holder()->WeaponSet.WeaponInSlot(3)->Name, "Shotgun");
    TakeSlot(3);
    ASSERT_NE(Holder()->CurrentWeapon(), nullptr);
    EXPECT_EQ(Holder()->CurrentWeapon()->Name, "Shotgun");
}

TEST_F(DemoCityProgress, AmmunitionIsCountedOnceAcrossTheExitToTheMenuAndQuitting) {
    ShopManager::SetBIValue(content::weapon_ids::Ammo9mm, 30);
    AmmoManager::Instance()->UpdateAmmo(AmmoTypes::mm9);
    BaseProfile::StoreValue(true, "PerformanceDetected");   // the menu opens without the benchmark

    // Sessions that never fire keep the count: the pistol brings no rounds of its own, and
    // its cartridge goes back to the saved reserve at each exit.
    TakeSlot(2);
    EXPECT_EQ(Rounds9mm(), 30);
    for (int session = 0; session < 2; ++session) {
        ExitToMenu();
        EXPECT_EQ(Saved9mm(), 30) << "session " << session;
        LoadGameAgain();
        TakeSlot(2);
        EXPECT_EQ(Rounds9mm(), 30) << "session " << session;
    }

    // Three shots, then the exit: the rounds left in the cartridge are saved with the reserve.
    auto* pistol = dynamic_cast<RangedWeapon*>(Holder()->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    pistol->set_AmmoInCartridgeCount(pistol->AmmoInCartridgeCount() - 3);
    ASSERT_EQ(Rounds9mm(), 27);
    ASSERT_LT(Saved9mm(), 27);   // the loaded rounds are out of the saved reserve meanwhile
    ExitToMenu();
    EXPECT_EQ(Saved9mm(), 27);

    // The next session loads the pistol from the 27; quitting puts its cartridge back again.
    LoadGameAgain();
    TakeSlot(2);
    EXPECT_EQ(Rounds9mm(), 27);
    ASSERT_LT(Saved9mm(), 27);
    Engine::Instance().Quit();
    EXPECT_EQ(Saved9mm(), 27);
}

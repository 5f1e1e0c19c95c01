// Kill combos: the window between kills, the overall and weapon multipliers, the window
// derived from the pedestrian count, the meter, and the effects a combo step starts and the
// exact undoing of what they changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/hero/player.h"
#include "combat/combos/combo_effects.h"
#include "combat/combos/combo_manager.h"
#include "combat/combos/weapon_combo_controller.h"
#include "combat/registry/entity_manager.h"
#include "combat/weapons/weapon.h"
#include "core/quality/quality_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/status/vehicle_status.h"

using namespace game;

namespace {

// A weapon that does nothing but carry its name and damage.
class Gun : public Weapon {
    COMPONENT(Gun)
public:
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const Vector3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}
};

class ComboTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* holder = GameObject::Create("ComboManager");
        holder->SetActive(false);
        combos = holder->AddComponent<ComboManager>();
        combos->AutoСalculateMaxTime = false;
        combos->MaxTimeBetweenKills = 3.0f;
        GameObject* panel = GameObject::Create("ComboPanel");
        combos->ComboPanel = panel->transform();
        combos->ComboMeterText = GameObject::Create("ComboText", panel->transform())->AddComponent<Text>();
        combos->ComboMeterSlider = GameObject::Create("ComboTimer", panel->transform())->AddComponent<Slider>();
    }
    void StartManager() {
        combos->gameObject()->SetActive(true);
        Frame();
    }
    // A victim whose kill counts for `weapon`.
    HitEntity* Victim(WeaponNameList weapon) {
        auto* victim = GameObject::Create("Victim")->AddComponent<HitEntity>();
        victim->KilledByAbillity = weapon;
        return victim;
    }
    void Kill(WeaponNameList weapon) { EntityManager::Instance().PlayerKillEvent.Invoke(Victim(weapon)); }
    // Plays frames for `seconds` of game time.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    bool MeterShown() const { return combos->ComboPanel->gameObject()->activeSelf(); }

    ComboManager* combos = nullptr;
};

} // namespace

TEST_F(ComboTest, KillsWithinTheWindowBuildBothCombosAndAPauseBreaksThem) {
    StartManager();
    EXPECT_FALSE(MeterShown());
    std::vector<int> overall, weapon;
    combos->OverallComboEvent.Add(ComboManager::ComboDelegate::Handler([&](ComboInfo& c) { overall.push_back(c.ComboMultiplier); }));
    combos->WeaponComboEvent.Add(ComboManager::ComboDelegate::Handler([&](ComboInfo& c) { weapon.push_back(c.ComboMultiplier); }));
    struct Step {
        float waitBefore;
        WeaponNameList weapon;
        int overall;
        int weapon_;
    };
    const Step steps[] = {
        {0.0f, WeaponNameList::Pistol, 1, 1},  {2.0f, WeaponNameList::Pistol, 2, 2},
        {2.0f, WeaponNameList::Pistol, 3, 3},  {1.0f, WeaponNameList::Bat, 4, 1},   // a switch restarts the weapon combo
        {2.9f, WeaponNameList::Bat, 5, 2},
    };
    for (const Step& s : steps) {
        Wait(s.waitBefore);
        Kill(s.weapon);
        EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, s.overall);
        EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, s.weapon_);
        EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, s.weapon);
    }
    EXPECT_EQ(overall, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(weapon, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_NEAR(combos->TimeLeft(), 3.0f, 0.03f);
    // More than the window without a kill: both combos reset.
    Wait(3.2f);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos->previousWeapon, WeaponNameList::None);
    EXPECT_FLOAT_EQ(combos->TimeLeft(), 0.0f);
    EXPECT_FALSE(MeterShown());
    // The next kill starts a new combo at 1.
    Kill(WeaponNameList::Pistol);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 1);
}

TEST_F(ComboTest, AVehicleNeverCountsAndTheHerosDeathResetsTheCombo) {
    StartManager();
    Kill(WeaponNameList::Pistol);
    auto* car = GameObject::Create("Car")->AddComponent<VehicleStatus>();
    EntityManager::Instance().PlayerKillEvent.Invoke(car);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 1);
    Kill(WeaponNameList::Pistol);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 2);
    combos->OnPlayerDie(Time::time);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
}

TEST_F(ComboTest, TheAutomaticWindowComesFromThePedestrianCount) {
    struct Case {
        int pedestrians;   // stored within 3..10
        float mult;
        float window;
    };
    for (const Case c : {Case{3, 1.0f, 30.0f}, Case{10, 1.0f, 9.0f}, Case{4, 0.5f, 11.0f}, Case{7, 2.0f, 24.0f}}) {
        SCOPED_TRACE(c.pedestrians);
        QualityManager::set_CountPedestrians(c.pedestrians);
        GameObject* holder = GameObject::Create("Auto");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<ComboManager>();
        manager->AutoCalculateMult = c.mult;
        holder->SetActive(true);
        Frame();
        EXPECT_FLOAT_EQ(manager->maxTimeBetweenKills, c.window);
        EXPECT_FLOAT_EQ(manager->MaxTimeBetweenKills, c.window);
        Object::DestroyImmediate(holder);
    }
    // A manager without its meter says so once.
    EXPECT_TRUE(log.Contains("Some components of ComboManager was NOT be seted. It's may cause some problems."));
}

TEST_F(ComboTest, TheMeterShowsTheLinkedWeaponAndOtherWeaponsSwitchItOff) {
    StartManager();
    GameObject* gun = GameObject::Create("RPG");
    gun->SetActive(false);
    auto* weapon = gun->AddComponent<Gun>();
    weapon->Name = "RPG";
    weapon->WeaponNameInList = WeaponNameList::RPG;
    gun->AddComponent<SpecialWeaponComboController>();
    gun->SetActive(true);
    Frame();
    Kill(WeaponNameList::RPG);
    Kill(WeaponNameList::RPG);   // within the meter's cooldown: the text keeps X1
    EXPECT_TRUE(MeterShown());
    EXPECT_EQ(combos->ComboMeterText->text, "X1 COMBO with RPG");
    Frame();
    Kill(WeaponNameList::RPG);
    EXPECT_EQ(combos->ComboMeterText->text, "X3 COMBO with RPG");
    Wait(1.5f);
    EXPECT_NEAR(combos->ComboMeterSlider->value(), 0.5f, 0.02f);
    Kill(WeaponNameList::Pistol);   // not the controller's weapon
    EXPECT_FALSE(MeterShown());
    EXPECT_EQ(combos->ComboMeterText->text, "");
}

TEST_F(ComboTest, StepsStartTheirEffectsAndEachEffectPutsBackExactlyWhatItChanged) {
    StartManager();
    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<Player>();
    hero->Health.Setup(40.0f, 100.0f);
    hero->set_RDExpInvul(true);   // held by something else all along

    GameObject* gun = GameObject::Create("RPG");
    gun->SetActive(false);
    auto* weapon = gun->AddComponent<Gun>();
    weapon->WeaponNameInList = WeaponNameList::RPG;
    weapon->Damage = 100.0f;
    auto* controller = gun->AddComponent<SpecialWeaponComboController>();
    auto* heal = GameObject::Create("Heal", gun->transform())->AddComponent<HPRegenCombo>();
    heal->player = hero;
    auto* burst = GameObject::Create("Burst", gun->transform())->AddComponent<DamageBurstCombo>();
    burst->DamagePercentPerStack = 25.0f;
    auto* steady = GameObject::Create("Steady", gun->transform())->AddComponent<ImuneToFallCombo>();
    steady->player = hero;
    controller->comboEffectTriggers = {{2, {heal}}, {3, {burst, steady}}};
    gun->SetActive(true);
    Frame();

    Kill(WeaponNameList::RPG);   // X1: nothing yet
    EXPECT_FLOAT_EQ(hero->Health.Current, 40.0f);
    Kill(WeaponNameList::RPG);   // X2: 2 x 5% of 100
    EXPECT_FLOAT_EQ(hero->Health.Current, 50.0f);
    Kill(WeaponNameList::RPG);   // X3: heals again (15), the damage burst and the immunities
    EXPECT_FLOAT_EQ(hero->Health.Current, 65.0f);
    EXPECT_FLOAT_EQ(weapon->Damage, 125.0f);
    EXPECT_TRUE(steady->IsActive());
    Kill(WeaponNameList::RPG);   // X4 refreshes: one stack at most, the damage stays
    EXPECT_FLOAT_EQ(weapon->Damage, 125.0f);
    hero->set_RDCollInvul(true);   // another holder takes the collision immunity meanwhile

    Wait(5.2f);   // the effects run out
    EXPECT_FALSE(burst->IsActive());
    EXPECT_FLOAT_EQ(weapon->Damage, 100.0f);
    EXPECT_TRUE(hero->RDExpInvul());   // the other holder's immunity stays
    hero->set_RDExpInvul(false);
    EXPECT_FALSE(hero->RDExpInvul());   // and the combo left none of its own behind
    EXPECT_TRUE(hero->RDCollInvul());
    // Ending twice, or on the hero's death, undoes nothing more.
    controller->StopAllEffects();
    controller->OnPlayerDie(Time::time);
    EXPECT_FLOAT_EQ(weapon->Damage, 100.0f);
    EXPECT_TRUE(hero->RDCollInvul());
}

TEST_F(ComboTest, AFinisherStopsTheEffectsAndBlocksCombosForItsDuration) {
    StartManager();
    GameObject* gun = GameObject::Create("RPG");
    gun->SetActive(false);
    auto* weapon = gun->AddComponent<Gun>();
    weapon->WeaponNameInList = WeaponNameList::RPG;
    weapon->Damage = 10.0f;
    auto* controller = gun->AddComponent<SpecialWeaponComboController>();
    auto* burst = GameObject::Create("Burst", gun->transform())->AddComponent<DamageBurstCombo>();
    auto* finisher = GameObject::Create("Finisher", gun->transform())->AddComponent<EnrageCombo>();
    finisher->IsFinisher = true;
    finisher->EffectDuration = 2.0f;
    controller->comboEffectTriggers = {{1, {burst}}, {3, {finisher}}};
    gun->SetActive(true);
    Frame();

    Kill(WeaponNameList::RPG);
    Kill(WeaponNameList::RPG);
    EXPECT_TRUE(burst->IsActive());
    Kill(WeaponNameList::RPG);   // X3: the burst starts again, then the finisher stops it
    EXPECT_FALSE(burst->IsActive());
    EXPECT_FLOAT_EQ(weapon->Damage, 10.0f);
    EXPECT_TRUE(finisher->IsActive());
    EXPECT_FALSE(controller->comboAllowed);
    Kill(WeaponNameList::RPG);   // blocked: nothing starts
    EXPECT_FALSE(burst->IsActive());
    Wait(2.1f);
    EXPECT_TRUE(controller->comboAllowed);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
    Kill(WeaponNameList::RPG);   // the weapon combo starts again from 1
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_TRUE(burst->IsActive());
}

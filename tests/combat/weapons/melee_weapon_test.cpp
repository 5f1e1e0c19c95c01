// Melee weapons: the random swing, the speed stat on delays and windows, and the damage
// window that hits each non-friendly victim once per swing.
#include "combat/weapons/melee_weapon.h"

#include <gtest/gtest.h>

#include <set>

#include "combat/ragdolls/body_part_damage_reciever.h"
#include "combat/weapons/melee_damage_trigger.h"
#include "tests/combat/weapons/weapon_fixture.h"

namespace weapon_tests {
namespace {

// One attacker, his bat and its trigger. The tests either swing the bat or feed colliders straight
// to the trigger, and read the reported hits from victims.
class MeleeTest : public WeaponTest {
protected:
    // A gang member at the origin with a bat of one 1 s swing (PunchRight1) and its trigger.
    MeleeWeapon* Bat(float delay = 1.0f) {
        attacker = Entity("Attacker", Faction::Gang, Vector3::zero);
        bat = WeaponUnder<MeleeWeapon>(attacker->gameObject(), false);
        bat->Damage = 25;
        bat->AttackDelay = delay;
        GameObject* edge = GameObject::Create("Edge", bat->transform());
        auto* box = edge->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        trigger = edge->AddComponent<MeleeDamageTrigger>();
        // The row holds the swing, the trigger that deals its damage and its length in seconds.
        bat->MeleeAnimations.push_back({MeleeAttackState::PunchRight1, trigger, 1.0f});
        // The fields are filled before Start runs, because Start replaces those left at zero with
        // defaults.
        Frame();   // Start
        bat->Init();
        // Every reported hit is checked here for its owner and its defence reduction, and the
        // victim is noted in order, so a repeated hit shows up as a second entry.
        bat->InflictDamageEvent.Subscribe(
            Delegate<void(Weapon*, HitEntity*, HitEntity*, Vector3, Vector3, float)>(
                [this](Weapon*, HitEntity* owner, HitEntity* victim, Vector3, Vector3, float reduction) {
                    EXPECT_EQ(owner, attacker);
                    EXPECT_EQ(reduction, 0.0f);
                    victims.push_back(victim);
                }));
        return bat;
    }
    // The entity must carry a collider, as those made by Entity do, because the result is
    // dereferenced unchecked.
    Collider& ColliderOf(HitEntity* entity) { return *entity->GetComponent<Collider>(); }

    // These point at objects the engine owns and stay null until Bat runs.
    Target* attacker = nullptr;
    MeleeWeapon* bat = nullptr;
    MeleeDamageTrigger* trigger = nullptr;
    std::vector<HitEntity*> victims;
};

TEST_F(MeleeTest, TheWindowIsTheLastFourFifthsOfTheSwingAndTheSpeedStatScalesIt) {
    struct Case {
        float speed;
        float opensAfter;
        float closesAfter;
        float delay;
    };
    // The window opens at a fifth of the swing and closes at its end. At speed 2 the 1 s swing
    // lasts 0.5 s, so it opens at 0.1 s and closes at 0.5 s.
    for (const Case& c : std::vector<Case>{{1, 0.2f, 1.0f, 1.0f}, {2, 0.1f, 0.5f, 0.5f}}) {
        // The reset drops the previous case's objects, so Bat must follow it to renew the
        // pointers.
        Engine::Instance().Reset();
        Bat();
        bat->UpdateDelay(c.speed);
        EXPECT_FLOAT_EQ(bat->AttackDelay, c.delay) << c.speed;
        EXPECT_FLOAT_EQ(bat->MeleeAnimations[0].AnimationLength, 1.0f / c.speed) << c.speed;
        EXPECT_FALSE(trigger->IsOpen());
        int performed = 0;
        bat->PerformAttackEvent.Subscribe(Delegate<void(Weapon*)>([&](Weapon*) { ++performed; }));
        const float start = Time::time;
        bat->MeleeAttack(static_cast<int>(MeleeAttackState::PunchRight1));
        EXPECT_EQ(performed, 1);
        EXPECT_FLOAT_EQ(bat->lastAttackTime, start);
        // -1 means not seen yet. A closing counts only after an opening, so the trigger being shut
        // at the start of the swing is not taken for the end of the window.
        float opened = -1, closed = -1;
        // The frame limit ends the loop even if the window never opens or never closes.
        for (int i = 0; i < 80 && closed < 0; ++i) {
            Frame();
            if (opened < 0 && trigger->IsOpen()) opened = Time::time - start;
            if (opened >= 0 && !trigger->IsOpen()) closed = Time::time - start;
        }
        // The trigger is looked at once per frame, so a change can be noticed up to a frame late,
        // and the tolerance allows for that.
        EXPECT_NEAR(opened, c.opensAfter, 0.021f) << c.speed;
        EXPECT_NEAR(closed, c.closesAfter, 0.021f) << c.speed;
    }
}

TEST_F(MeleeTest, ARefreshNeverLowersTheAppliedSpeed) {
    Bat();
    HeroStats({{StatsList::MeleeWeaponAttackSpeed, 2.0f}});
    bat->UpdateStats(nullptr);
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.5f);
    // Applied to the original 1 s delay, 1.5 would give about 0.67 s, and applied on top of the
    // first change about 0.33 s. Staying at 0.5 s rules out both.
    HeroStats({{StatsList::MeleeWeaponAttackSpeed, 1.5f}});
    bat->UpdateStats(nullptr);
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.5f);
    EXPECT_FLOAT_EQ(bat->meleeWeaponPlayerAttackSpeed, 2.0f);
    // A speed of 0 would divide by zero: it is ignored.
    bat->UpdateDelay(0.0f);
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.5f);
}

TEST_F(MeleeTest, EachVictimIsHitOncePerWindowAndFriendsNever) {
    Bat();
    Target* enemy = Entity("Enemy", Faction::Police, Vector3(0, 0, 1));
    Target* other = Entity("Other", Faction::Civilian, Vector3(1, 0, 1));
    Target* friendOfHis = Entity("Friend", Faction::Gang, Vector3(-1, 0, 1));
    // Two body parts of the enemy stand for the enemy.
    GameObject* arm = GameObject::Create("Arm", enemy->transform());
    // The arm has a collider of its own, but its receiver names the enemy, so touching it must
    // count as touching the enemy.
    arm->AddComponent<BoxCollider>();
    arm->AddComponent<BodyPartDamageReciever>()->RerouteEntity = enemy;

    trigger->OnTriggerEnter(ColliderOf(enemy));        // closed: nothing
    EXPECT_TRUE(victims.empty());
    trigger->SetAttackStatus(true);
    // Repeated contact within one window, as from a limb leaving and entering again, gives a
    // single hit.
    for (int i = 0; i < 3; ++i) trigger->OnTriggerEnter(ColliderOf(enemy));
    trigger->OnTriggerEnter(*arm->GetComponent<Collider>());
    trigger->OnTriggerEnter(ColliderOf(other));
    trigger->OnTriggerEnter(ColliderOf(friendOfHis));
    trigger->OnTriggerEnter(ColliderOf(attacker));     // the attacker's own body
    // Comparing the whole list checks the number and the order of hits as well as who was hit.
    EXPECT_EQ(victims, (std::vector<HitEntity*>{enemy, other}));
    EXPECT_EQ(trigger->hitedObjectsList.size(), 2u);   // the friend is not listed: tested again next time

    // The next window hits them again.
    trigger->SetAttackStatus(false);
    // A new window forgets the earlier victims, so the enemy is reported again: two hits before
    // and one now make three.
    trigger->SetAttackStatus(true);
    trigger->OnTriggerEnter(ColliderOf(enemy));
    EXPECT_EQ(victims.size(), 3u);
}

TEST_F(MeleeTest, ASwingIsPickedAtRandomIdleOnCooldownAndNoneWithoutSwings) {
    Bat(0.5f);
    // These swings need no trigger, because the test picks them and never performs them.
    bat->MeleeAnimations.push_back({MeleeAttackState::HighKickRight1, nullptr, 1.0f});
    bat->MeleeAnimations.push_back({MeleeAttackState::GroundSmash, nullptr, 1.0f});
    Frames(30);
    // A fixed seed makes the picks the same on every run.
    Random::InitState(3);
    std::set<MeleeAttackState> picked;
    // Asking for a swing does not start the cooldown, or the calls after the first would return
    // Idle. With three equally likely swings, the chance of missing one in 60 picks is below one
    // in a billion.
    for (int i = 0; i < 60; ++i) picked.insert(bat->GetMeleeAttackState());
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked.count(MeleeAttackState::Idle), 0u);

    bat->lastAttackTime = Time::time;
    EXPECT_EQ(bat->GetMeleeAttackState(), MeleeAttackState::Idle);
    // The cooldown is waited out first, so the answer below comes from the empty list.
    Frames(30);
    bat->MeleeAnimations.clear();
    EXPECT_EQ(bat->GetMeleeAttackState(), MeleeAttackState::None);
}

// The first swing of play is allowed: a bat that never swung is not cooling down.
TEST_F(MeleeTest, AFreshWeaponSwingsInTheFirstMomentOfPlay) {
    Bat(0.5f);
    // This keeps the test meaningful: with less play time than the delay, a last attack time of 0
    // would look like a swing still cooling down.
    ASSERT_LT(Time::time, bat->AttackDelay);
    EXPECT_FALSE(bat->IsOnCooldown());
    EXPECT_NE(bat->GetMeleeAttackState(), MeleeAttackState::Idle);
}

TEST_F(MeleeTest, AnUnknownSwingOnlyRaisesTheAlarmAndAWeaponPutAwayClosesItsTriggers) {
    Bat();
    int performed = 0;
    bat->PerformAttackEvent.Subscribe(Delegate<void(Weapon*)>([&](Weapon*) { ++performed; }));
    // The bat has no row for this swing, so no attack is announced and no window opens in the
    // frames that follow.
    bat->MeleeAttack(static_cast<int>(MeleeAttackState::StabRight1));
    EXPECT_EQ(performed, 0);
    Frames(10);
    EXPECT_FALSE(trigger->IsOpen());
    // Opened by hand, so that DeInit has an open trigger to close.
    trigger->SetAttackStatus(true);
    bat->DeInit();
    EXPECT_FALSE(trigger->IsOpen());
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
    // Init switches the trigger's object on again but leaves the window shut, so an interrupted
    // swing cannot deal damage after the weapon is drawn again.
    bat->Init();
    EXPECT_TRUE(trigger->gameObject()->activeSelf());
    EXPECT_FALSE(trigger->IsOpen());
}

TEST_F(MeleeTest, StartDefaultsFillWhatTheTemplateLeftAtZero) {
    GameObject* go = GameObject::Create("Fists");
    auto* fists = go->AddComponent<MeleeWeapon>();
    // Nothing was set and Init is not called, so the values below come from the component's own
    // start.
    Frame();
    EXPECT_FLOAT_EQ(fists->AttackDistance, 1);
    EXPECT_FLOAT_EQ(fists->Damage, 1);
    EXPECT_FLOAT_EQ(fists->AttackDelay, 1);
    EXPECT_EQ(fists->Archetype, WeaponArchetype::Melee);
    // IsOnCooldown is false exactly AttackDelay after the attack.
    fists->lastAttackTime = Time::time - 1.0f;
    EXPECT_FALSE(fists->IsOnCooldown());
    // A hundredth of a second short of the 1 s delay, the weapon is still cooling down.
    fists->lastAttackTime = Time::time - 0.99f;
    EXPECT_TRUE(fists->IsOnCooldown());
}

} // namespace
} // namespace weapon_tests

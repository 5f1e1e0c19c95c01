// Ranged weapons: the attack-state table, cartridge and reserve, the timed reload, scatter and
// shotgun pellets, and the energy and minigun variants.
#include "combat/weapons/ranged_weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/weapons/energy_ammo_ranged_weapon.h"
#include "combat/weapons/minigun_ranged_weapon.h"
#include "character/hero/target_manager.h"
#include "tests/combat/weapons/weapon_fixture.h"

namespace weapon_tests {
namespace {

// Asks a minigun for its state on every fixed step while firing.
class Holder : public Behaviour {
    COMPONENT(Holder)
public:
    void FixedUpdate() override {
        // The gun is assigned after the component is created, so the null check covers a step that
        // comes before that.
        if (firing && gun) states.push_back(gun->GetRangedAttackState());
    }
    Ref<MinigunRangedWeapon> gun;
    bool firing = true;
    // Grows by one entry per querying step and is never trimmed here, so a test clears it before
    // looking at a later phase.
    std::vector<RangedAttackState> states;
};

class RangedTest : public WeaponTest {
protected:
    // A police NPC at the origin facing +z, holding a pistol whose muzzle is 1 m forward.
    RangedWeapon* NpcPistol(int loaded, int reserve, int capacity = 10) {
        // The shooter is Police, which makes a Police entity in front an ally and a Gang entity an
        // enemy in the state table.
        shooter = Entity("Shooter", Faction::Police, Vector3::zero);
        RangedWeapon* gun = WeaponUnder<RangedWeapon>(shooter->gameObject());
        gun->AttackDistance = 20;
        gun->Damage = 10;
        gun->AttackDelay = 0.5f;
        gun->AmmoCartridgeCapacity = capacity;
        gun->AmmoOutOfCartridgeCount = reserve;
        // Init fills a cartridge only when it is empty: 7 of 12 with 30 in reserve stays 7 / 30,
        // while 0 with 10 in reserve comes out loaded. A test that needs an empty cartridge must
        // zero it again after this helper returns.
        gun->ammoInCartridgeCount = loaded;
        Frame();        // Start
        gun->Init();
        return gun;
    }
    // Null until NpcPistol runs, and replaced by each later call; the scene owns the entity.
    Target* shooter = nullptr;
};

// The order shows in rows where several causes hold at once. The ally row is also cooling down,
// reloading and out of ammunition, yet the answer is ShootInFriendly and no reload begins.
TEST_F(RangedTest, TheAttackStateFollowsFriendsCooldownReloadAndAmmunitionInThatOrder) {
    struct Case {
        const char* what;
        int loaded;
        int reserve;
        bool finite;
        Faction inTheWay;          // NoneFaction: nobody in front
        float inTheWayAt;          // metres in front
        bool onCooldown;
        bool recharging;
        RangedAttackState expected;
        // Asking for the state can itself start a reload, so the table records that side effect
        // apart from the returned state.
        bool reloadStarts;
    };
    const std::vector<Case> cases = {
        {"loaded", 5, 10, true, Faction::NoneFaction, 0, false, false, RangedAttackState::Shoot, false},
        {"an ally in front", 0, 0, true, Faction::Police, 5, true, true, RangedAttackState::ShootInFriendly, false},
        {"an ally beyond reach", 5, 10, true, Faction::Police, 40, false, false, RangedAttackState::Shoot, false},
        {"an enemy in front", 5, 10, true, Faction::Gang, 5, false, false, RangedAttackState::Shoot, false},
        {"cooling down", 5, 10, true, Faction::NoneFaction, 0, true, false, RangedAttackState::Idle, false},
        {"reloading", 5, 10, true, Faction::NoneFaction, 0, false, true, RangedAttackState::Recharge, false},
        {"empty with a reserve", 0, 10, true, Faction::NoneFaction, 0, false, false, RangedAttackState::Recharge, true},
        {"empty and no reserve", 0, 0, true, Faction::NoneFaction, 0, false, false, RangedAttackState::Idle, false},
        {"empty, endless ammunition", 0, 0, false, Faction::NoneFaction, 0, false, false, RangedAttackState::Recharge,
         true},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh scene and clock, so no collider or cooldown leaks into the next.
        // The preferences and layers are then set up again, because Entity goes on using the layer
        // index looked up in SetUp.
        Engine::Instance().Reset();
        PlayerPrefs::OpenInMemory();
        content::RegisterLayersAndTags();
        RangedWeapon* gun = NpcPistol(c.loaded, c.reserve);
        gun->IsFiniteAmmo = c.finite;
        gun->ammoInCartridgeCount = c.loaded;   // Init refilled an empty cartridge
        gun->AmmoOutOfCartridgeCount = c.reserve;
        // With an AttackDistance of 20, an ally at 5 m blocks the shot and one at 40 m does not.
        if (c.inTheWay != Faction::NoneFaction) Entity("Other", c.inTheWay, Vector3(0, 0, c.inTheWayAt));
        Frames(40);   // past any cooldown; the physics world knows the colliders
        // A last attack at -100 s is far outside the 0.5 s delay, while one at the current time
        // puts the gun on cooldown.
        gun->lastAttackTime = c.onCooldown ? Time::time : -100.0f;
        // Only the flag is set, with no reload routine behind it, so nothing clears it before the
        // query below.
        gun->IsRecharging = c.recharging;
        EXPECT_EQ(gun->GetRangedAttackState(), c.expected) << c.what;
        EXPECT_EQ(gun->IsRecharging, c.recharging || c.reloadStarts) << c.what;
        EXPECT_FLOAT_EQ(gun->LastGetStateTime, Time::time) << c.what;
    }
}

// A weapon that never attacked is ready at once: its first shot is not held back by a
// cooldown counted from the start of play.
TEST_F(RangedTest, AFreshWeaponShootsInTheFirstMomentOfPlay) {
    RangedWeapon* gun = NpcPistol(5, 10);
    // The clock must still be below AttackDelay. Later than that, a cooldown wrongly counted from
    // time zero would have run out and the test would prove nothing.
    ASSERT_LT(Time::time, gun->AttackDelay);
    EXPECT_FALSE(gun->IsOnCooldown());
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Shoot);
    gun->Attack(shooter, Vector3::forward);
    EXPECT_TRUE(gun->IsOnCooldown());
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
}

TEST_F(RangedTest, AmmunitionTextsShowTheCartridgeAndTheReserve) {
    RangedWeapon* gun = NpcPistol(7, 30, 12);
    EXPECT_EQ(gun->AmmoCountText(), "7 / 30");
    // 7 loaded plus 30 in reserve. With endless ammunition the text drops the reserve and shows
    // the cartridge alone.
    EXPECT_EQ(gun->AmmoCount(), 37);
    gun->IsFiniteAmmo = false;
    EXPECT_EQ(gun->AmmoCountText(), "7");
}

TEST_F(RangedTest, AReloadMovesWhatTheReserveHoldsUpToTheCapacityAfterItsDelay) {
    struct Case {
        int loaded;
        int reserve;
        int capacity;
        int loadedAfter;
        int reserveAfter;
    };
    // RechargeFinish moves the smaller of the free space and the reserve. With 2 of 10 loaded and
    // 30 in reserve, 8 move and 22 stay; with 0 loaded and 3 in reserve, all 3 move; a full
    // cartridge takes none.
    for (const Case& c : std::vector<Case>{{0, 3, 10, 3, 0}, {2, 30, 10, 10, 22}, {10, 5, 10, 10, 5}, {0, 0, 10, 0, 0}}) {
        Engine::Instance().Reset();
        PlayerPrefs::OpenInMemory();
        // One round and no reserve leave Init nothing to move; the row's own numbers are written
        // afterwards.
        RangedWeapon* gun = NpcPistol(1, 0, c.capacity);
        gun->ammoInCartridgeCount = c.loaded;
        gun->AmmoOutOfCartridgeCount = c.reserve;
        gun->RechargeFinish();
        EXPECT_EQ(gun->ammoInCartridgeCount, c.loadedAfter) << c.reserve;
        EXPECT_EQ(gun->AmmoOutOfCartridgeCount, c.reserveAfter) << c.reserve;
    }

    // The routine: started, then finished RechargeDelay seconds later.
    RangedWeapon* gun = NpcPistol(1, 0, 10);
    // Emptied after Init, so that the state query below finds no round and starts the reload
    // itself.
    gun->ammoInCartridgeCount = 0;
    gun->AmmoOutOfCartridgeCount = 25;
    gun->RechargeDelay = 1.0f;
    Frames(30);   // past the cooldown
    int started = 0, finished = 0, changed = 0;
    gun->RechargeStartedEvent.Subscribe(Delegate<void(Weapon*)>([&](Weapon*) { ++started; }));
    gun->RechargeSuccessfullEvent.Subscribe(Delegate<void(Weapon*)>([&](Weapon*) { ++finished; }));
    // Subscribed once the setup is over, so the counter sees just the change made by the reload.
    gun->AmmoChangedEvent.Subscribe(Delegate<void(Weapon*)>([&](Weapon*) { ++changed; }));
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    EXPECT_EQ(started, 1);
    // A frame lasts 0.02 s, so 45 of them make 0.9 s of the 1 s delay: the status reads about 0.9
    // and no round has moved yet. Ten more frames reach 1.1 s and complete it.
    Frames(45);
    EXPECT_TRUE(gun->IsRecharging);
    EXPECT_EQ(gun->ammoInCartridgeCount, 0);
    EXPECT_NEAR(gun->GetRechargeStatus(), 0.9f, 0.03f);
    Frames(10);
    EXPECT_FALSE(gun->IsRecharging);
    EXPECT_EQ(gun->ammoInCartridgeCount, 10);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 15);
    EXPECT_EQ(finished, 1);
    // The cartridge and the reserve both change, but the reload announces it once.
    EXPECT_EQ(changed, 1);
}

TEST_F(RangedTest, PuttingAwayReturnsTheCartridgeAndPuttingInHandRefillsIt) {
    RangedWeapon* gun = NpcPistol(4, 20, 10);
    // Stands for a value altered while the gun is in hand; DeInit must bring back the 10 that was
    // set before Init.
    gun->Damage = 99;
    gun->DeInit();
    EXPECT_EQ(gun->ammoInCartridgeCount, 0);
    // The 4 loaded rounds join the 20 in reserve. Init then takes 10 of those 24 and leaves 14, so
    // no round is lost or made.
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 24);
    EXPECT_FLOAT_EQ(gun->Damage, 10);      // the damage before any stat
    gun->Init();
    EXPECT_EQ(gun->ammoInCartridgeCount, 10);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 14);
}

TEST_F(RangedTest, AShotSpendsOneRoundAnnouncesItAndStartsTheCooldown) {
    RangedWeapon* gun = NpcPistol(3, 0);
    gun->RangedWeaponType = RangedWeaponType::Shotgun;
    gun->ShotgunBulletsCount = 6;
    Frames(40);
    int performed = 0, pellets = 0;
    gun->PerformAttackEvent.Subscribe(Delegate<void(Weapon*)>([&](Weapon*) { ++performed; }));
    // AfterAttackEvent is raised for each pellet, whereas PerformAttackEvent is raised once for
    // the whole shot.
    gun->AfterAttackEvent.Subscribe(Delegate<void(Weapon*)>([&](Weapon*) { ++pellets; }));
    GameObject::Create("Targets")->AddComponent<TargetManager>();
    gun->Attack(shooter, Vector3::forward);
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(pellets, 6);
    EXPECT_EQ(gun->ammoInCartridgeCount, 2);   // one round for all the pellets
    EXPECT_FLOAT_EQ(gun->lastAttackTime, Time::time);
    EXPECT_TRUE(gun->IsOnCooldown());
    // On cooldown the next attack does nothing.
    gun->Attack(shooter, Vector3::forward);
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(gun->ammoInCartridgeCount, 2);
    // Without a target manager the round is still spent and nothing is cast.
    Object::DestroyImmediate(TargetManager::Instance()->gameObject());
    // 40 frames are 0.8 s, longer than the 0.5 s cooldown, so the missing target manager is the
    // one thing that differs from the first shot.
    Frames(40);
    gun->Attack(shooter, Vector3::forward);
    EXPECT_EQ(performed, 2);
    EXPECT_EQ(pellets, 6);
    EXPECT_EQ(gun->ammoInCartridgeCount, 1);
    // Attacking a missing victim does nothing at all.
    Frames(40);
    // The cast selects the overload that takes a victim instead of a direction.
    gun->Attack(shooter, static_cast<HitEntity*>(nullptr));
    EXPECT_EQ(gun->ammoInCartridgeCount, 1);
}

TEST_F(RangedTest, ScatterStaysInsideItsConeAndIsZeroWithoutAnAngle) {
    RangedWeapon* gun = NpcPistol(5, 0);
    EXPECT_EQ(gun->GetScatterVector(), Vector3::zero);
    gun->ScatterAngle = 10;
    // The radius is worked out in Start, so a new ScatterAngle has no effect until Start runs
    // again.
    gun->Start();
    // The radius of the cone one unit ahead of the muzzle: for 10 degrees about 0.176.
    const float limit = std::tan(10.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(gun->maxScatterRadius, limit, 1e-5f);
    Random::InitState(7);
    float largest = 0;
    int nearCentre = 0;
    const Vector3 forward = gun->Muzzle->forward();
    for (int i = 0; i < 2000; ++i) {
        const Vector3 offset = gun->GetScatterVector();
        EXPECT_NEAR(Vector3::Dot(offset, forward), 0.0f, 1e-5f);   // across the aim only
        largest = std::max(largest, offset.magnitude());
        if (offset.magnitude() < limit * 0.25f) ++nearCentre;
    }
    EXPECT_LE(largest, limit + 1e-5f);
    // A lower bound as well, since scatter that stayed near the centre would also pass the upper
    // one.
    EXPECT_GT(largest, limit * 0.9f);
    // r squared: half the shots land within a quarter of the radius.
    EXPECT_NEAR(nearCentre / 2000.0f, 0.5f, 0.05f);
    // The same seed gives the same shots.
    Random::InitState(7);
    const Vector3 first = gun->GetScatterVector();
    Random::InitState(7);
    EXPECT_EQ(gun->GetScatterVector(), first);
}

TEST_F(RangedTest, AnEnergyWeaponShowsWhatTheStaminaPaysForAndNeverReloads) {
    Target* npc = Entity("Npc", Faction::Gang, Vector3::zero);
    auto* gun = WeaponUnder<EnergyAmmoRangedWeapon>(npc->gameObject());
    gun->EnergyPerShot = 5;
    gun->AttackDelay = 0.1f;
    gun->ammoInCartridgeCount = 2;
    Frame();
    gun->Init();
    EXPECT_EQ(gun->AmmoCountText(), "2");
    EXPECT_EQ(gun->AmmoCount(), 2);
    Frames(20);
    // An NPC's shots cost nothing.
    gun->ChangeAmmo(-1);
    // A negative change is ignored for an NPC, but a positive one is added: 2 stays 2, then 2 + 3
    // gives 5.
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 2);
    gun->ChangeAmmo(3);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    gun->set_AmmoInCartridgeCount(0);
    // An empty energy weapon answers Idle and starts no reload, where a plain ranged weapon with a
    // reserve would answer Recharge.
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_FALSE(gun->IsRecharging);
    // Putting it away keeps the cartridge.
    gun->set_AmmoInCartridgeCount(4);
    gun->DeInit();
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 4);
}

TEST_F(RangedTest, AMinigunFiresOnlyOnceSpunUpAndWindsDownAfterItsLastShot) {
    Target* npc = Entity("Npc", Faction::Gang, Vector3::zero);
    auto* gun = WeaponUnder<MinigunRangedWeapon>(npc->gameObject());
    // With both values at 1 the spin-up takes one second.
    gun->RotateToShooting = 1.0f;
    gun->CrankingCounter = 1.0f;
    gun->AttackDelay = 0.1f;
    gun->AmmoCartridgeCapacity = 100;
    gun->AmmoOutOfCartridgeCount = 100;
    GameObject* barrel = GameObject::Create("Barrel", gun->transform());
    gun->RotatedObject = barrel;
    Frame();
    gun->Init();

    // A holder querying every fixed step: one second of spin-up, all of it Idle.
    auto* holder = GameObject::Create("Holder")->AddComponent<Holder>();
    holder->gun = gun;
    // 45 steps are 0.9 s, just short of the full spin-up.
    Frames(45);
    for (RangedAttackState s : holder->states) EXPECT_EQ(s, RangedAttackState::Idle);
    holder->firing = false;   // released before it spun up: it never fired
    EXPECT_EQ(gun->ammoInCartridgeCount, 100);
    // No frame runs between release and this line, so the barrel keeps the speed it has gained and
    // needs only the rest of the second.
    holder->firing = true;
    holder->states.clear();
    Frames(20);
    EXPECT_NE(std::find(holder->states.begin(), holder->states.end(), RangedAttackState::Shoot), holder->states.end());
    const float spun = gun->currentRotateSpeed;
    EXPECT_GT(spun, 1.0f);
    // Released: the speed holds for AttackDelay + 1 s after the last attack, then falls.
    holder->firing = false;
    // The holder only asks for the state and never attacks, so the time of the last shot is set by
    // hand.
    gun->lastAttackTime = Time::time;
    // 50 frames are 1.0 s, inside the hold of 0.1 + 1 = 1.1 s. The next 30 bring it to 1.6 s, when
    // the speed must be falling.
    Frames(50);
    EXPECT_FLOAT_EQ(gun->currentRotateSpeed, spun);
    Frames(30);
    EXPECT_LT(gun->currentRotateSpeed, spun);
    // Putting the gun away stops the barrel at once instead of letting it wind down.
    gun->DeInit();
    EXPECT_FLOAT_EQ(gun->currentRotateSpeed, 0);
}

TEST_F(RangedTest, AWeaponWithoutMuzzleLogsItAndStillWorks) {
    Target* npc = Entity("Npc", Faction::Gang, Vector3::zero);
    auto* gun = WeaponUnder<RangedWeapon>(npc->gameObject(), false);
    gun->AmmoCartridgeCapacity = 5;
    gun->AmmoOutOfCartridgeCount = 5;
    Frame();
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't find Muzzle"));
    gun->Init();
    EXPECT_EQ(gun->ammoInCartridgeCount, 5);
    Frames(60);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Shoot);
    gun->ScatterAngle = 5;
    gun->Start();
    // The weapon is an unrotated child of the NPC, so the NPC's forward serves as the aim that the
    // offset must lie across.
    EXPECT_NEAR(Vector3::Dot(gun->GetScatterVector(), npc->transform()->forward()), 0.0f, 1e-5f);
}

} // namespace
} // namespace weapon_tests

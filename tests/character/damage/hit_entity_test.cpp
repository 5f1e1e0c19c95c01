// The damage road of damageable entities: defence per damage type, armour piercing,
// immortality, the events of a hit and of a death, killing outright and resurrection.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "character/damage/hit_entity.h"
#include "combat/registry/entity_manager.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// Records the events of one entity in the order they are raised.
struct Recorder {
    std::vector<std::string> events;
    HitEntity* lastDisturber = nullptr;
    // Starts below zero, so that a recorded 0 can be told from no event at all.
    float lastDamage = -1.0f;
    void OnHit(HitEntity* disturber) {
        lastDisturber = disturber;
        events.push_back("hit");
    }
    void OnDied() { events.push_back("died"); }
    void OnResurrected() { events.push_back("resurrected"); }
    void OnDamage(float damage, HitEntity*) {
        lastDamage = damage;
        events.push_back("damage");
    }
    // Initialization drops the DiedEvent's listeners, so this has to be called after it. The hit
    // and damage listeners survive it and are cleared first where an entity is listened to again.
    void Listen(HitEntity& e) {
        e.OnHitEvent.Subscribe(this, &Recorder::OnHit);
        e.DiedEvent.Subscribe(this, &Recorder::OnDied);
        e.ResurrectedEvent.Subscribe(this, &Recorder::OnResurrected);
        e.DamageEvent.Subscribe(this, &Recorder::OnDamage);
    }
};

// A target with 100 of 100 health whose events are recorded, and an attacker that serves only as
// the owner of the hits.
class Damage : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        entity = GameObject::Create("Target")->AddComponent<HitEntity>();
        attacker = GameObject::Create("Attacker")->AddComponent<HitEntity>();
        // Before Listen, or the recorder would miss the target's death.
        entity->Initialization(true);
        recorder.Listen(*entity);
    }
    HitEntity* entity = nullptr;
    HitEntity* attacker = nullptr;
    Recorder recorder;
};

} // namespace

// The damage taken is damage x (1 - m), where m is the multiplier for the hit's type less the
// piercing, but not below 0. For 0.25 and 0.1, m is 0.15 and 100 becomes 85, leaving 15 health.
// For 0.25 and 0.5, m stops at 0 and the 40 arrive whole, not increased.
TEST_F(Damage, TheRoadAppliesDefencePiercingAndImmortality) {
    struct Case {
        const char* name;
        DamageType type;
        float bulletDefence;      // the Bullet multiplier authored
        float reduction;
        bool immortal;
        float damage;
        float health;             // health after the hit
        float lastDamage;         // recorded damage after defence
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"no defence", DamageType::Bullet, 0.0f, 0.0f, false, 30.0f, 70.0f, 30.0f, {"hit", "damage"}},
        {"quarter absorbed, 0.1 pierced", DamageType::Bullet, 0.25f, 0.1f, false, 100.0f, 15.0f, 85.0f, {"hit", "damage"}},
        {"piercing above the multiplier", DamageType::Bullet, 0.25f, 0.5f, false, 40.0f, 60.0f, 40.0f, {"hit", "damage"}},
        {"defence of another type", DamageType::MeleeHit, 0.9f, 0.0f, false, 40.0f, 60.0f, 40.0f, {"hit", "damage"}},
        {"full defence", DamageType::Bullet, 1.0f, 0.0f, false, 40.0f, 100.0f, 0.0f, {"hit", "damage"}},
        {"immortal records only", DamageType::Bullet, 0.0f, 0.0f, true, 40.0f, 100.0f, 40.0f, {}},
        {"exactly lethal dies before damage", DamageType::Bullet, 0.0f, 0.0f, false, 100.0f, 0.0f, 100.0f,
         {"hit", "died", "damage"}},
        {"zero damage still announces", DamageType::Explosion, 0.0f, 0.0f, false, 0.0f, 100.0f, 0.0f, {"hit", "damage"}},
        {"negative damage heals, within the maximum", DamageType::Collision, 0.0f, 0.0f, false, -25.0f, 100.0f, -25.0f,
         {"hit", "damage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lethal case leaves the entity dead, and a dead one would ignore the next hit.
        entity->Initialization(true);   // alive, full health, died listeners dropped
        entity->OnHitEvent.Clear();
        entity->DamageEvent.Clear();
        recorder.Listen(*entity);
        recorder.events.clear();
        // Starts from no entries, so that nothing set for one case lasts into another.
        entity->Defence = Defence{};
        entity->Defence.SetValue(DamageType::Bullet, c.bulletDefence);
        entity->Immortal = c.immortal;
        entity->OnHit(c.type, attacker, c.damage, Vector3(1, 2, 3), Vector3::forward, c.reduction);
        EXPECT_FLOAT_EQ(entity->Health.Current, c.health);
        // Recorded even when the health does not move: the immortal case keeps 100 health but
        // still notes 40 and its attacker.
        EXPECT_FLOAT_EQ(entity->LastDamage, c.lastDamage);
        EXPECT_EQ(entity->LastHitOwner.get(), attacker);
        EXPECT_EQ(entity->LastDamageType, c.type);
        EXPECT_EQ(entity->LastHitVector, Vector3::forward);
        // Order matters: died comes between hit and damage, so a listener to the damage of a
        // lethal hit finds the entity already dead.
        EXPECT_EQ(recorder.events, c.events);
        // Exactly 0 health is dead.
        EXPECT_EQ(entity->IsDead(), c.health <= 0.0f);
    }
}

TEST_F(Damage, ADeadEntityIgnoresEveryHit) {
    entity->OnHit(DamageType::Bullet, attacker, 150.0f, Vector3::zero, Vector3::zero);
    ASSERT_TRUE(entity->IsDead());
    recorder.events.clear();
    HitEntity* other = GameObject::Create("Other")->AddComponent<HitEntity>();
    // Another attacker and another direction than the killing hit's, so that any overwriting would
    // show. The killer stays on record.
    entity->OnHit(DamageType::Bullet, other, 10.0f, Vector3::zero, Vector3::up);
    EXPECT_EQ(entity->LastHitOwner.get(), attacker);
    EXPECT_EQ(entity->LastHitVector, Vector3::zero);
    EXPECT_TRUE(recorder.events.empty());
    // A second death changes nothing either.
    entity->OnDie();
    // Die goes through a hit of its own, which a dead entity ignores as well.
    entity->Die();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FLOAT_EQ(entity->Health.Current, 0.0f);
}

TEST_F(Damage, AHitWithoutAFiniteDamageIsRefusedAndLogged) {
    // The entity is not reset between the values: a single one let through would spoil the health
    // for the rest.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        entity->OnHit(DamageType::Bullet, nullptr, bad, Vector3::zero, Vector3::zero);
        EXPECT_FLOAT_EQ(entity->Health.Current, 100.0f);
        EXPECT_FALSE(entity->IsDead());
    }
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(log.ContainsSubstring("not a finite number"));
}

TEST_F(Damage, AHitWithoutAnAttackerRecordsNone) {
    entity->OnHit(DamageType::Water, nullptr, 5.0f, Vector3::zero, Vector3::zero);
    EXPECT_EQ(entity->LastHitOwner.get(), nullptr);
    EXPECT_EQ(recorder.lastDisturber, nullptr);
    // The loss of 5 shows that a hit without an owner still counts in full.
    EXPECT_FLOAT_EQ(entity->Health.Current, 95.0f);
}

// The hit is 2 x 100 = 200 of type Instant, and defence applies to it. At 0.5 it still takes 100,
// exactly lethal; at 0.6 it takes 80 and 20 health remain. Die is therefore no guarantee of death.
TEST_F(Damage, DieIsAnInstantHitOfTwiceTheHealth) {
    struct Case {
        float instantDefence;
        bool dies;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.5f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.instantDefence);
        // Brings back the entity killed by the case before and fills its health, on which the size
        // of the hit depends.
        entity->Initialization(true);
        entity->Defence = Defence{};
        entity->Defence.SetValue(DamageType::Instant, c.instantDefence);
        entity->Die(attacker);
        EXPECT_EQ(entity->IsDead(), c.dies);
        EXPECT_EQ(entity->LastDamageType, DamageType::Instant);
        EXPECT_EQ(entity->LastHitOwner.get(), attacker);
    }
}

TEST_F(Damage, DeathAndResurrectionRaiseTheirEventsInOrderAndRegister) {
    EntityManager& registry = EntityManager::Instance();
    ASSERT_TRUE(registry.IsRegistered(entity));
    entity->OnHit(DamageType::Bullet, attacker, 60.0f, Vector3::zero, Vector3::zero);
    // The first hit leaves 40, so only this one kills.
    entity->OnHit(DamageType::Bullet, attacker, 60.0f, Vector3::zero, Vector3::zero);
    // Death moves the entity from the registered to the killed, and resurrection moves it back, so
    // the two answers are opposite at each check here.
    EXPECT_FALSE(registry.IsRegistered(entity));
    EXPECT_TRUE(registry.EntityWasKilled(entity));
    entity->Resurrect();
    entity->Resurrect();   // the living are not resurrected twice
    // One resurrected for two calls: the second finds the entity alive and raises nothing.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"hit", "damage", "hit", "died", "damage", "resurrected"}));
    EXPECT_FLOAT_EQ(entity->Health.Current, 100.0f);
    EXPECT_FALSE(entity->IsDead());
    EXPECT_TRUE(registry.IsRegistered(entity));
    EXPECT_FALSE(registry.EntityWasKilled(entity));
}

TEST_F(Damage, InitializationDropsTheDiedListeners) {
    // Called after SetUp has subscribed the recorder, unlike the call there. The lethal hit below
    // then records no died, while hit and damage still arrive.
    entity->Initialization(true);
    entity->OnHit(DamageType::Bullet, attacker, 200.0f, Vector3::zero, Vector3::zero);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"hit", "damage"}));
}

// The answer is false even when health was gained, so a caller cannot learn from it whether the
// pick-up did anything.
TEST_F(Damage, AHealthPickUpHealsOnlyTheWoundedLivingAndAnswersFalse) {
    EXPECT_FALSE(entity->OnHealthPickUp(20.0f));
    EXPECT_FLOAT_EQ(entity->Health.Current, 100.0f);
    entity->OnHit(DamageType::Bullet, nullptr, 50.0f, Vector3::zero, Vector3::zero);
    // 50 + 80 would be 130.
    EXPECT_FALSE(entity->OnHealthPickUp(80.0f));
    EXPECT_FLOAT_EQ(entity->Health.Current, 100.0f);   // kept within the maximum
    entity->Die();
    // A pick-up does not bring back the dead; that takes Resurrect or Initialization.
    EXPECT_FALSE(entity->OnHealthPickUp(20.0f));
    EXPECT_FLOAT_EQ(entity->Health.Current, 0.0f);
}

TEST_F(Damage, TheAimOffsetFollowsTheEntityAxes) {
    entity->set_NPCShootVectorOffset(Vector3(1, 2, 3));
    // A quarter turn about y sends local +z to world +x and local +x to world -z, so (1, 2, 3)
    // becomes (3, 2, -1).
    entity->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    const Vector3 world = entity->NPCShootVectorOffset();
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, -1.0f, 1e-4f);
    // Asks whether such damage would kill, with the limit included: 100 against 100 health does,
    // 99.9 does not.
    EXPECT_TRUE(entity->DeadByDamage(100.0f));
    EXPECT_FALSE(entity->DeadByDamage(99.9f));
}

TEST(Defence, ValuesAreClampedAndLookedUpByType) {
    Defence d;
    // A type without an entry reads as 0, no defence.
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.0f);
    d.SetValue(DamageType::Bullet, 1.5f);
    d.SetValue(DamageType::Energy, -0.5f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 1.0f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.0f);
    // One entry for each type written; the read above added none.
    EXPECT_EQ(d.defencePrimitives.size(), 2u);
    // An authored duplicate: reads answer the last, writes change the first.
    d.defencePrimitives.push_back({DamageType::Bullet, 0.3f});
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.3f);
    // The first entry takes the value, but the later one hides it from readers, so the answer
    // stays 0.3.
    d.SetValue(DamageType::Bullet, 0.7f);
    EXPECT_FLOAT_EQ(d.defencePrimitives[0].DefenceMultiplier, 0.7f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.3f);
    // A NaN does not reach the reader, who gets 0 as for a type that was never set.
    d.SetValue(DamageType::Explosion, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Explosion), 0.0f);
}

TEST(Defence, OperatorsSumLimitsAndValues) {
    Defence a;
    a.SetValue(DamageType::Bullet, 0.6f);
    a.SetValue(DamageType::MeleeHit, 0.2f);
    Defence b;
    b.SetValue(DamageType::Bullet, 0.7f);
    b.SetValue(DamageType::Energy, 0.4f);

    // The limits are added too: [0, 1] and [0, 1] give [0, 2], which leaves room for 0.6 + 0.7. A
    // type found in only one operand counts as 0 in the other.
    const Defence sum = a + b;
    EXPECT_FLOAT_EQ(sum.MinLimit, 0.0f);
    EXPECT_FLOAT_EQ(sum.MaxLimit, 2.0f);
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Bullet), 1.3f);   // summed limits let it pass 1
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::MeleeHit), 0.2f);
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Energy), 0.4f);

    // Subtraction also adds the limits. Bullet would be 0.6 - 0.7 = -0.1 and Energy 0 - 0.4, and
    // both stop at 0.
    const Defence diff = a - b;
    EXPECT_FLOAT_EQ(diff.MaxLimit, 2.0f);
    EXPECT_FLOAT_EQ(diff.GetValue(DamageType::Bullet), 0.0f);   // clamped at the summed minimum
    EXPECT_FLOAT_EQ(diff.GetValue(DamageType::Energy), 0.0f);

    // The limits are not scaled with the values: 1.2 is cut to 1, while 0.4 fits.
    const Defence scaled = a * 2.0f;
    EXPECT_FLOAT_EQ(scaled.GetValue(DamageType::Bullet), 1.0f);   // clamped by a's limits
    EXPECT_FLOAT_EQ(scaled.GetValue(DamageType::MeleeHit), 0.4f);
    // The operands are untouched.
    EXPECT_FLOAT_EQ(a.GetValue(DamageType::Bullet), 0.6f);
    EXPECT_FLOAT_EQ(a.MaxLimit, 1.0f);
}

TEST_F(Damage, ASummedDefenceAboveOneTurnsTheHitIntoHealing) {
    Defence bonus;
    bonus.SetValue(DamageType::Bullet, 0.7f);
    Defence own;
    own.SetValue(DamageType::Bullet, 0.6f);
    entity->Defence = own + bonus;   // 1.3: the limits add up to [0, 2]
    ASSERT_FLOAT_EQ(entity->Defence.GetValue(DamageType::Bullet), 1.3f);
    // Changes the health directly, without a hit, to make room below the maximum where the healing
    // can show.
    entity->Health.Change(-40.0f);   // 60 left
    recorder.events.clear();
    entity->OnHit(DamageType::Bullet, attacker, 50.0f, Vector3::zero, Vector3::zero);
    // 50 x (1 - 1.3) = -15: the hit heals by 15 and is announced like any hit.
    EXPECT_NEAR(entity->LastDamage, -15.0f, 1e-4f);
    EXPECT_NEAR(entity->Health.Current, 75.0f, 1e-4f);
    EXPECT_NEAR(recorder.lastDamage, -15.0f, 1e-4f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"hit", "damage"}));
    // Piercing lowers the summed multiplier like any other: 1.3 - 0.5 = 0.8 absorbs 80%.
    entity->OnHit(DamageType::Bullet, attacker, 50.0f, Vector3::zero, Vector3::zero, 0.5f);
    // 50 x (1 - 0.8) = 10 off the 75.
    EXPECT_NEAR(entity->Health.Current, 65.0f, 1e-4f);
    // Healing never passes the maximum.
    for (int i = 0; i < 5; ++i) entity->OnHit(DamageType::Bullet, attacker, 50.0f, Vector3::zero, Vector3::zero);
    // Five times 15 on top of 65 would be 140; the maximum is met at the third hit, after 80 and
    // 95.
    EXPECT_FLOAT_EQ(entity->Health.Current, 100.0f);
    EXPECT_FALSE(entity->IsDead());
}

// The NPC model: the pooled controller switch, the alarm, knock-downs by collision and by
// speed, the death path (crime, ragdoll, registry, pool) and the voice's cooldown.
#include <gtest/gtest.h>

#include <vector>

#include "character/death/player_die_manager.h"
#include "combat/ragdolls/ragdoll_mark.h"
#include "progression/events/game_event_manager.h"
#include "tests/combat/npc_fixture.h"

using namespace game;

namespace {

// Follows NPCs from the pool through alarms, collisions, hits and death, and back into the pool.
// The tests call the status's entry points directly and read the outcome on the status, its
// controller, the police relations and the pool. The status handles damage, knock-downs and death,
// while the BaseNPC it refers to holds the current controller, itself a pooled object. Most
// effects are complete when the call returns; just the speed check and the destroyed attacker need
// frames to pass.
class Npc : public fixtures::NpcTest {};

// Builds a collision with a single contact by hand, so a case can set an exact impact speed that a
// simulated crash would only come near.
Collision Contact(const Vector3& relativeVelocity, const Vector3& normal, Collider* other) {
    Collision col;
    col.collider = other;
    col.relativeVelocity = relativeVelocity;
    ContactPoint point;
    point.point = Vector3(0, 1, 0);
    point.normal = normal;
    col.contacts.push_back(point);
    return col;
}

} // namespace

TEST_F(Npc, ControllersArePooledCopiesSwitchedByType) {
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Walker", Faction::Civilian), Vector3(5, 0, 0));
    BaseNPC* npc = status->BaseNPC.get();
    ASSERT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::Simple);
    BaseControllerNPC* simple = npc->CurrentController();
    ASSERT_NE(simple, nullptr);
    EXPECT_TRUE(simple->IsInited());
    EXPECT_EQ(simple->CurrentControlledNpc.get(), npc);
    EXPECT_EQ(simple->transform()->parent(), npc->transform());
    EXPECT_EQ(npc->ChangeController(BaseNPC::NPCControllerType::Simple), simple);   // current: untouched

    // The switch first has to release the old controller: it is uninitialised and inactive
    // afterwards, so a kept pointer to it no longer drives this NPC.
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->ChangeController(BaseNPC::NPCControllerType::Smart));
    ASSERT_NE(smart, nullptr);
    EXPECT_FALSE(simple->IsInited());
    EXPECT_FALSE(simple->gameObject()->activeSelf());   // back in its pool
    EXPECT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::Smart);

    // The template has no Pedestrian controller, so the switch throws a Failure that names the
    // type and the NPC.
    try {
        npc->ChangeController(BaseNPC::NPCControllerType::Pedestrian);
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Controller type 'Pedestrian' for NPC 'Walker(Clone)' not assigned!");
    }
    // The failed switch does not fall back to the Smart controller; the NPC is left with none
    // until another switch succeeds.
    EXPECT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::None);
}

TEST_F(Npc, AnAlarmTurnsTheNpcOnADisturberItIsNotFriendlyWith) {
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Gangster", Faction::Gang), Vector3::zero);
    BaseNPC* npc = status->BaseNPC.get();
    auto* friendOf = GameObject::Create("Friend")->AddComponent<HitEntity>();
    friendOf->Faction = Faction::Gang;
    // The same faction as the NPC's: the alarm is ignored and the quiet controller stays.
    status->OnStatusAlarm(friendOf);
    EXPECT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::Simple);
    auto* cop = GameObject::Create("Cop")->AddComponent<HitEntity>();
    cop->Faction = Faction::Police;
    status->OnStatusAlarm(cop);
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(smart, nullptr);
    // Exactly one target: the cop was added, and the earlier alarm by the friend left nothing
    // behind.
    ASSERT_EQ(smart->PersonalTargets().size(), 1u);
    EXPECT_EQ(smart->PersonalTargets().front().get(), cop);
    EXPECT_TRUE(smart->BackToDummyArmed());
}

TEST_F(Npc, CollisionsKnockDownFromTheirThreshold) {
    GameObject* npcTemplate = NpcTemplate("Walker", Faction::Civilian);
    GameObject* wall = GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<BoxCollider>();
    GameObject* truck = GameObject::Create("Truck");
    // The layer is what sets the truck apart from the wall; their colliders are alike.
    truck->layer = 13;
    auto* truckCollider = truck->AddComponent<BoxCollider>();
    struct Case {
        const char* name;
        Vector3 relative;   // the other body's velocity relative to the NPC (which faces +z)
        Collider* other;
        float damage;       // 0: no hit, no knock-down
    };
    // The damage is the speed, times three for the truck and doubled from behind: 6 x 3 = 18, and
    // 6 x 3 x 2 = 36. The wall hurts from 10 on, so 9.9 does nothing, and 4 from behind stays
    // below it even when doubled to 8.
    const std::vector<Case> cases = {
        {"9.9 head-on", Vector3(0, 0, -9.9f), wallCollider, 0.0f},
        {"10 head-on", Vector3(0, 0, -10.0f), wallCollider, 10.0f},
        {"6 from a big dynamic", Vector3(0, 0, -6.0f), truckCollider, 18.0f},
        {"6 from a big dynamic, behind", Vector3(0, 0, 6.0f), truckCollider, 36.0f},
        {"4 from behind", Vector3(0, 0, 4.0f), wallCollider, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh NPC for each case, so damage does not add up and a ragdoll from the case before
        // is not mistaken for a new one.
        HumanoidStatusNPC* status = Spawn(npcTemplate, Vector3::zero);
        // The normal is set against the relative velocity: a body moving towards +z comes from
        // behind the NPC and gets a normal of -1.
        status->OnCollisionEnter(Contact(c.relative, Vector3(0, 0, c.relative.z > 0 ? -1.0f : 1.0f), c.other));
        EXPECT_FLOAT_EQ(status->Health.Current, 100.0f - c.damage);
        // Damage and knock-down go together: a hit that hurts also leaves a ragdoll and switches
        // the NPC off.
        EXPECT_EQ(status->currentRagdoll.get() != nullptr, c.damage > 0.0f);
        EXPECT_EQ(status->gameObject()->activeSelf(), c.damage == 0.0f);
        pool->ReturnToPool(status->gameObject());
    }
}

TEST_F(Npc, SpeedKnocksDownOnlyAfterTheGraceTime) {
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Walker", Faction::Civilian), Vector3::zero);
    // 9 units a second, moved every step: the checks at 0, 1 and 2 s are in the 2 s grace.
    int steps = 0;
    // The step count lives outside the lambda, so a later call carries on along the same line.
    // Starting again from 0 would make the NPC jump back, which would read as a burst of speed.
    auto move = [&](int count) {
        for (int i = 0; i < count; ++i, ++steps) {
            if (!status->gameObject()->activeSelf()) return;
            // 9 units a second at 0.02 s a frame is 0.18 units a step.
            status->transform()->set_position(Vector3(9.0f * 0.02f * static_cast<float>(steps + 1), 0, 0));
            Frame();
        }
    };
    move(75);   // 1.5 s
    EXPECT_TRUE(status->gameObject()->activeSelf());
    move(50);   // 2.5 s: the check at 2 s ends the grace, the one at 2+ knocks down
    // Brings the total to 150 steps, or 3 s, which leaves time for a check after the grace.
    move(25);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    EXPECT_NE(status->currentRagdoll.get(), nullptr);
}

TEST_F(Npc, TheHerosKillIsACrimeLeavesARagdollAndReturnsTheNpc) {
    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<HitEntity>();
    // The faction is what makes this entity count as the hero; the police relations react to it.
    hero->Faction = Faction::Player;
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Walker", Faction::Civilian, false), Vector3(2, 0, 3));
    EntityManager& registry = EntityManager::Instance();
    ASSERT_TRUE(registry.IsRegistered(status));
    // The ragdoll is known until the NPC goes back to the pool; catch it at the death.
    struct Witness {
        HumanoidStatusNPC* status;
        Ref<GameObject> ragdoll;
        void Died() { ragdoll = status->currentRagdoll; }
    } witness{status, nullptr};
    // Subscribed before the hits, because the death and the return to the pool both happen inside
    // OnHit and the ragdoll can be read only in between.
    status->DiedEvent.Subscribe(&witness, &Witness::Died);

    // Leaves 50 of 100 health, so this hit is an attack and not a kill.
    status->OnHit(DamageType::Bullet, hero, 50.0f, Vector3::zero, Vector3::forward);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -1.0f);   // the attack
    status->OnHit(DamageType::Bullet, hero, 60.0f, Vector3::zero, Vector3::forward);
    // The fatal hit costs one point and not two: it counts as the kill, not as another attack as
    // well.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);   // and the kill

    EXPECT_TRUE(status->IsDead());
    EXPECT_TRUE(registry.EntityWasKilled(status));
    EXPECT_FALSE(status->gameObject()->activeSelf());
    EXPECT_FALSE(pool->InUse(status->gameObject()));   // back in the pool
    EXPECT_EQ(status->currentRagdoll.get(), nullptr);   // forgotten with the pool return
    GameObject* ragdoll = witness.ragdoll.get();
    ASSERT_NE(ragdoll, nullptr);
    // The ragdoll stays in the scene after its NPC has gone, lying where the NPC stood.
    EXPECT_TRUE(ragdoll->activeSelf());
    EXPECT_EQ(ragdoll->transform()->position(), Vector3(2, 0, 3));
    EXPECT_NE(ragdoll->transform()->Find("metarig/hips")->GetComponent<RagdollMark>(), nullptr);
    // A second death changes nothing more.
    status->Die(hero);
    // Dying twice must not charge the hero twice.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);
}

TEST_F(Npc, ADestroyedAttackerIsTreatedAsNone) {
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Walker", Faction::Civilian), Vector3::zero);
    GameObject* attackerObject = GameObject::Create("Attacker");
    auto* attacker = attackerObject->AddComponent<HitEntity>();
    attacker->Faction = Faction::Player;
    status->OnHit(DamageType::Bullet, attacker, 10.0f, Vector3::zero, Vector3::zero);
    Object::Destroy(attackerObject);
    // Destroy takes effect at the end of the frame; until then the attacker would still be found.
    Frame();
    EXPECT_EQ(status->LastHitOwner.get(), nullptr);
    // Hands on what the status remembers, which is null by now, so the killing hit has no owner
    // and must cope with that.
    status->OnHit(DamageType::Bullet, status->LastHitOwner.get(), 200.0f, Vector3::zero, Vector3::zero);
    EXPECT_TRUE(status->IsDead());
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -1.0f);   // only the first hit
}

TEST_F(Npc, APhraseBlocksTheVoiceForItsLengthOrTwiceWhenSpoken) {
    GameObject* object = GameObject::Create("Voice");
    object->AddComponent<AudioSource>();
    auto* voice = object->AddComponent<TalkingObject>();
    auto clip = AudioClip::FromLength("hello", 3.0f);
    // The last number settles whether the phrase is spoken: the greeting with 1 is, the alarm with
    // 0 is not, so neither outcome is left to chance.
    voice->Phrases = {{TalkingObject::PhraseType::Greeting, {clip}, 1.0f}, {TalkingObject::PhraseType::Alarm, {clip}, 0.0f}};
    // The clock is set by hand; the cooldown is worked out from Time::time at the call, without
    // any frames.
    Time::time = 10.0f;
    voice->TalkPhraseOfType(TalkingObject::PhraseType::Greeting);
    // Spoken, so twice the clip's length: 10 + 2 x 3 = 16.
    EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 16.0f);
    Time::time = 15.0f;
    voice->TalkPhraseOfType(TalkingObject::PhraseType::Alarm);
    EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 16.0f);   // still blocked
    // Exactly at the end of the block the voice is free again: 16 + 3 = 19.
    Time::time = 16.0f;
    voice->TalkPhraseOfType(TalkingObject::PhraseType::Alarm);
    EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 19.0f);   // not spoken: one length
    Time::time = 20.0f;
    voice->TalkPhraseOfType(TalkingObject::PhraseType::Attack);   // no such phrase
    // The voice was free at 20, so the unchanged time shows that a missing phrase starts no
    // cooldown.
    EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 19.0f);
}

namespace {

// A death by a damage type the hero-death manager's table lists leaves that special ragdoll;
// every death is told to the game-event router with the place, the faction and the killer.
TEST_F(Npc, ADeathRaisesTheKilledEventAndTakesTheSpecialRagdollOfItsDamageType) {
    GameObject* eventsObject = GameObject::Create("GameEventManager");
    auto* events = eventsObject->AddComponent<GameEventManager>();
    struct Killed {
        Vector3 at;
        Faction faction;
        HitEntity* victim;
        HitEntity* killer;
    };
    std::vector<Killed> killed;
    // The handler just records its arguments; they are checked once the hit has returned.
    events->NpcKilled.Subscribe(
        [&](Vector3 at, Faction faction, HitEntity* victim, HitEntity* killer) { killed.push_back({at, faction, victim, killer}); });
    GameObject* burnt = SceneManager::GetActiveScene().CreateTemplate("BurntRagdoll");
    BuildBones(burnt->transform(), true);
    burnt->AddComponent<RagdollStatus>();
    auto* deaths = GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>();
    // Only explosions are listed, so the bullet case has to fall back to the NPC's ordinary
    // ragdoll.
    deaths->RagdolChangers = {{DamageType::Explosion, burnt}};
    auto* attacker = GameObject::Create("Attacker")->AddComponent<HitEntity>();
    attacker->Faction = Faction::Gang;
    GameObject* npcTemplate = NpcTemplate("Walker", Faction::Civilian, false);

    struct Case {
        DamageType type;
        GameObject* ragdoll;
    };
    for (const Case c : {Case{DamageType::Explosion, burnt}, Case{DamageType::Bullet, ragdollTemplate}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The list is shared by both cases and has to be emptied for the count of one to hold.
        killed.clear();
        HumanoidStatusNPC* status = Spawn(npcTemplate, Vector3(4, 0, 1));
        Ref<GameObject> ragdoll;
        struct Witness {
            HumanoidStatusNPC* status;
            // Points to the Ref outside, so what Died stores can be read there after the NPC has
            // gone back to the pool and forgotten its ragdoll.
            Ref<GameObject>* ragdoll;
            void Died() { *ragdoll = status->currentRagdoll; }
        } witness{status, &ragdoll};
        status->DiedEvent.Subscribe(&witness, &Witness::Died);
        // Far more than the NPC's health, so one hit is enough and one death is expected.
        status->OnHit(c.type, attacker, 500.0f, Vector3::zero, Vector3::forward);
        ASSERT_TRUE(status->IsDead());
        ASSERT_NE(ragdoll.get(), nullptr);
        // The ragdoll is a copy of its template, so they are matched by name and not by pointer.
        EXPECT_EQ(ragdoll->name, c.ragdoll->name + "(Clone)");
        ASSERT_EQ(killed.size(), 1u);
        EXPECT_EQ(killed[0].at, Vector3(4, 0, 1));
        EXPECT_EQ(killed[0].faction, Faction::Civilian);
        EXPECT_EQ(killed[0].victim, status);
        EXPECT_EQ(killed[0].killer, attacker);
    }
}

} // namespace

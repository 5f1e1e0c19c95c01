// The entity registry: registration and kill bookkeeping, the nearest-entity search, and the
// area alarm with its faction rules, its 2 s throttle per disturber and its sweeps.
#include <gtest/gtest.h>

#include <vector>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/people/human.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "tests/combat/npc_fixture.h"

using namespace game;

namespace {

// Builds small casts of NPCs and plain entities, drives EntityManager's alarm, kill, search and
// sweep calls, and checks who reacted and what the registry remembers. The alarm tests use Npc,
// whose status logs each alarm instead of acting on it, so they read the outcome from that log.
// Kill and search tests use Entity and call Initialization themselves once the fields are set. The
// sweep tests spawn pooled copies and ask the pool whether they are still in use. Several tests
// set Time::time by hand, because the alarm throttle compares times, while the ragdoll sweep needs
// real frames to pass.
class Registry : public fixtures::NpcTest {
protected:
    // Counts the alarms an NPC's status receives, by disturber.
    class CountingStatus : public HumanoidStatusNPC {
        COMPONENT(CountingStatus)
    public:
        std::vector<HitEntity*> alarmedBy;
        // The base reaction is not called, so an alarmed NPC stays as it was and one test can
        // alarm it repeatedly. A disturber is stored once per call, which makes double alarms
        // visible.
        void OnStatusAlarm(HitEntity* disturber) override { alarmedBy.push_back(disturber); }
    };

    // Temper goes in through the links, which the status reaches by way of its BaseNPC. The whole
    // chain and the faction are in place before Initialization(true) runs on the status.
    CountingStatus* Npc(Faction faction, const Vector3& at, ActionType temper = ActionType::Neutral) {
        GameObject* object = GameObject::Create("Npc");
        object->transform()->set_position(at);
        auto* links = object->AddComponent<SpecificNPCLinks>();
        links->SmartActionType = temper;
        auto* root = object->AddComponent<BaseNPC>();
        root->SpecificNpcLinks = links;
        auto* status = object->AddComponent<CountingStatus>();
        status->Faction = faction;
        status->BaseNPC = root;
        status->Initialization(true);
        return status;
    }
    // Does not call Initialization, so a caller can first set fields such as ExperienceForAKill.
    // The alarm tests leave it that way, since there it serves only as disturber or victim.
    HitEntity* Entity(Faction faction, const Vector3& at) {
        GameObject* object = GameObject::Create("Entity");
        object->transform()->set_position(at);
        auto* entity = object->AddComponent<HitEntity>();
        entity->Faction = faction;
        return entity;
    }
};

} // namespace

TEST_F(Registry, TheAlarmFollowsTheFactionRules) {
    // These three relations feed the military and Yakuza cases below. The other cases rest on the
    // relations the fixture already has.
    factions->NpcRelationsList.push_back({Faction::Military, Faction::Gang, Relations::Hostile});
    factions->NpcRelationsList.push_back({Faction::Military, Faction::Mafia, Relations::Friendly});
    factions->NpcRelationsList.push_back({Faction::Yakuza, Faction::Gang, Relations::Hostile});
    struct Case {
        const char* name;
        Faction npc;
        ActionType temper;
        Faction disturber;
        Faction victim;                 // NoneFaction: no victim
        std::vector<char> alarmedBy;    // 'd' disturber, 'v' victim, in order
    };
    // The expected list holds one letter per call, so {'d', 'd'} means that two separate rules
    // fired for the same NPC within one alarm.
    const std::vector<Case> cases = {
        {"a stranger ignores a hit on a stranger", Faction::Rednecks, ActionType::Neutral, Faction::Gang,
         Faction::Mafia, {}},
        {"a friend of the victim turns on the disturber", Faction::Police, ActionType::Agressive, Faction::Gang,
         Faction::Civilian, {'d', 'd'}},   // police: step b, and friendly with the civilian: step c
        {"a coward always flees the disturber", Faction::Rednecks, ActionType::Coward, Faction::Rednecks,
         Faction::Mafia, {'d'}},
        {"no victim: only cowards and police", Faction::Police, ActionType::Neutral, Faction::Gang,
         Faction::NoneFaction, {'d'}},
        {"a friend of the disturber turns on a military victim", Faction::Gang, ActionType::Neutral, Faction::Gang,
         Faction::Military, {'v'}},
        {"a friend of a military victim turns on the disturber, twice", Faction::Mafia, ActionType::Neutral,
         Faction::Gang, Faction::Military, {'d', 'd'}},   // step a, and friendly with the victim: step c
        {"a foe of the disturber turns on it", Faction::Yakuza, ActionType::Neutral, Faction::Gang,
         Faction::Military, {'d'}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays 100 m from the last, out of reach of the earlier cases' alarms.
        x += 100.0f;
        // The first case has its alarm at x = 100 and its NPC at 103; the second alarm, at 200, is
        // 97 m from that NPC and reaches only 20 m.
        CountingStatus* npc = Npc(c.npc, Vector3(x + 3, 0, 0), c.temper);
        // A new disturber for each case also means a new throttle clock, so the cases can follow
        // each other without moving the time on.
        HitEntity* disturber = Entity(c.disturber, Vector3(x, 0, 0));
        HitEntity* victim = c.victim == Faction::NoneFaction ? nullptr : Entity(c.victim, Vector3(x + 1, 0, 0));
        EntityManager::Instance().OverallAlarm(disturber, victim, Vector3(x, 0, 0), 20.0f);
        std::vector<char> seen;
        // '?' marks an alarm against someone who is neither of the two, which matches no expected
        // list. The comparison covers order and count as well.
        for (HitEntity* by : npc->alarmedBy) seen.push_back(by == disturber ? 'd' : by == victim ? 'v' : '?');
        EXPECT_EQ(seen, c.alarmedBy);
    }
}

TEST_F(Registry, OneDisturberAlarmsAtMostEveryTwoSeconds) {
    CountingStatus* cop = Npc(Faction::Police, Vector3(5, 0, 0));
    HitEntity* disturber = Entity(Faction::Gang, Vector3::zero);
    EntityManager& registry = EntityManager::Instance();
    Time::time = 100.0f;
    registry.OverallAlarm(disturber, nullptr, Vector3::zero, 20.0f);   // the first is never throttled
    // 1.5 s after the accepted alarm: dropped, so the count stays at 1.
    Time::time = 101.5f;
    registry.OverallAlarm(disturber, nullptr, Vector3::zero, 20.0f);
    EXPECT_EQ(cop->alarmedBy.size(), 1u);
    // 2.1 s after the accepted alarm at 100 but only 0.6 s after the dropped one. That this call
    // gets through shows that a dropped alarm does not restart the clock.
    Time::time = 102.1f;
    registry.OverallAlarm(disturber, nullptr, Vector3::zero, 20.0f);
    EXPECT_EQ(cop->alarmedBy.size(), 2u);
    // Another disturber has its own clock.
    HitEntity* other = Entity(Faction::Gang, Vector3::zero);
    registry.OverallAlarm(other, nullptr, Vector3::zero, 20.0f);
    EXPECT_EQ(cop->alarmedBy.size(), 3u);
    registry.OverallAlarm(nullptr, nullptr, Vector3::zero, 20.0f);   // nobody: nothing
    EXPECT_EQ(cop->alarmedBy.size(), 3u);
}

TEST_F(Registry, TheAlarmReachesOnlyActiveNonPlayerNpcsInRange) {
    HitEntity* disturber = Entity(Faction::Gang, Vector3::zero);
    // Exactly on the 20 m radius, which still counts for the alarm; Find, in contrast, leaves out
    // an entity on its radius.
    CountingStatus* near = Npc(Faction::Police, Vector3(0, 0, 20));
    CountingStatus* far = Npc(Faction::Police, Vector3(0, 0, 20.5f));
    // Well within range, so only its faction can keep it out.
    CountingStatus* player = Npc(Faction::Player, Vector3(1, 0, 0));
    CountingStatus* hidden = Npc(Faction::Police, Vector3(2, 0, 0));
    hidden->gameObject()->SetActive(false);
    CountingStatus* self = Npc(Faction::Police, Vector3(1, 0, 0));
    // The disturber is itself a police NPC 1 m from the centre and would otherwise qualify as a
    // listener.
    EntityManager::Instance().OverallAlarm(self, nullptr, Vector3::zero, 20.0f);
    EXPECT_TRUE(self->alarmedBy.empty());   // never alarmed against itself
    EXPECT_EQ(near->alarmedBy.size(), 1u);
    Time::time += 3.0f;
    EntityManager::Instance().OverallAlarm(disturber, nullptr, Vector3::zero, 20.0f);
    // One alarm from each disturber. The three checks below cover both alarms together.
    EXPECT_EQ(near->alarmedBy.size(), 2u);
    EXPECT_TRUE(far->alarmedBy.empty());
    EXPECT_TRUE(player->alarmedBy.empty());
    EXPECT_TRUE(hidden->alarmedBy.empty());
}

TEST_F(Registry, TheHerosKillsPayExperienceUnlessFriendlyAndAlwaysRaiseTheEvent) {
    EntityManager& registry = EntityManager::Instance();
    // The object is inactive while the component is added, so the faction is already Player when
    // the body first becomes active.
    auto makeHero = [](const char* name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* body = object->AddComponent<Player>();
        body->Faction = Faction::Player;
        object->SetActive(true);
        return body;
    };
    // The first hero registered is not the one playing: the current hero is PlayerManager's
    // (a body switched in after the first).
    Player* first = makeHero("FirstHero");
    registry.RegisterPlayer(first);
    Player* hero = makeHero("Hero");
    registry.RegisterPlayer(hero);
    auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    players->Player = hero;
    // The kill checks below mean something only while the registry's player and PlayerManager's
    // differ.
    ASSERT_EQ(registry.Player(), first);
    factions->ChangePlayerRelations(Faction::Mafia, Relations::Friendly);

    std::vector<HitEntity*> kills;
    struct Listener {
        std::vector<HitEntity*>* kills;
        void Kill(HitEntity* e) { kills->push_back(e); }
    } listener{&kills};
    registry.PlayerKillEvent.Subscribe(&listener, &Listener::Kill);

    HitEntity* gangster = Entity(Faction::Gang, Vector3::zero);
    // The fraction is cut off, not rounded: 150.7 pays 150, not 151.
    gangster->ExperienceForAKill = 150.7f;
    gangster->Initialization(true);
    HitEntity* friendOf = Entity(Faction::Mafia, Vector3::zero);
    friendOf->Initialization(true);
    HitEntity* byOther = Entity(Faction::Gang, Vector3::zero);
    byOther->Initialization(true);

    gangster->Die(hero);
    EXPECT_EQ(registry.KillExperience(), 150);
    friendOf->Die(hero);
    EXPECT_EQ(registry.KillExperience(), 150);
    // Killed by another NPC: no experience and no event, only the bookkeeping checked at the end.
    byOther->Die(gangster);
    HitEntity* byFirst = Entity(Faction::Gang, Vector3::zero);
    byFirst->ExperienceForAKill = 40.0f;
    byFirst->Initialization(true);
    // The first body is still what registry.Player() returns, yet its kill pays nothing (150 would
    // have become 190) and raises no event. Credit follows PlayerManager's hero.
    byFirst->Die(first);
    EXPECT_EQ(registry.KillExperience(), 150);
    EXPECT_EQ(kills, (std::vector<HitEntity*>{gangster, friendOf}));
    // Whoever the killer was, a dead entity is recorded as killed and leaves the registry.
    for (HitEntity* e : {gangster, friendOf, byOther, byFirst}) {
        EXPECT_TRUE(registry.EntityWasKilled(e));
        EXPECT_FALSE(registry.IsRegistered(e));
    }
    // A remote hero is not the registry's player.
    first->set_Remote(true);
    EXPECT_EQ(registry.Player(), hero);
}

TEST_F(Registry, FindGivesTheNearestLivingEntityStrictlyInsideTheRadius) {
    HitEntity* a = Entity(Faction::Gang, Vector3(3, 0, 0));
    HitEntity* b = Entity(Faction::Gang, Vector3(0, 0, 2));
    HitEntity* tagged = Entity(Faction::Gang, Vector3(1, 0, 0));
    tagged->gameObject()->tag = "Player";
    for (HitEntity* e : {a, b, tagged}) e->Initialization(true);
    EntityManager& registry = EntityManager::Instance();
    // The last argument is a tag to skip: the entity at 1 m carries it, so the one at 2 m wins.
    // With "Untagged" the other two are skipped instead.
    EXPECT_EQ(registry.Find(Vector3::zero, 10.0f, "Player"), b);
    EXPECT_EQ(registry.Find(Vector3::zero, 10.0f, "Untagged"), tagged);
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Player"), nullptr);   // exactly on the radius
    // With the nearer one dead, the search falls back to the entity at 3 m.
    b->Die();
    EXPECT_EQ(registry.Find(Vector3::zero, 10.0f, "Player"), a);
}

// Four people cover both choices: standing or knocked down, inside or outside the 160 m radius.
TEST_F(Registry, TheDeathSweepReturnsNpcsAroundAPointAndEndsTheirRagdollsLater) {
    GameObject* npcTemplate = NpcTemplate("Walker", Faction::Civilian);
    HumanoidStatusNPC* nearNpc = Spawn(npcTemplate, Vector3(10, 0, 0));
    HumanoidStatusNPC* farNpc = Spawn(npcTemplate, Vector3(200, 0, 0));
    HumanoidStatusNPC* knocked = Spawn(npcTemplate, Vector3(0, 0, 5));
    HumanoidStatusNPC* knockedFar = Spawn(npcTemplate, Vector3(0, 0, 300));
    knocked->ReplaceOnRagdoll(true);
    knockedFar->ReplaceOnRagdoll(true);
    Frame();
    EntityManager& registry = EntityManager::Instance();
    ASSERT_EQ(registry.LivingRagdollsCount(), 2);
    registry.ReturnToPoolAllEnemiesAroundPoint(Vector3::zero, 160.0f);
    EXPECT_FALSE(pool->InUse(nearNpc->gameObject()));
    EXPECT_TRUE(pool->InUse(farNpc->gameObject()));
    EXPECT_EQ(registry.LivingRagdollsCount(), 2);   // ragdolls end 0.2 s later
    // 11 steps of 0.02 s make 0.22 s, just past the 0.2 s delay.
    Frames(11);
    EXPECT_EQ(registry.LivingRagdollsCount(), 1);
    // Ending the ragdoll also kills the person it stands for; the one 300 m away keeps both its
    // ragdoll and its life.
    EXPECT_TRUE(knocked->IsDead());
    EXPECT_FALSE(knockedFar->IsDead());
}

namespace {

// A vehicle's status registers as a living entity: the sweep returns its vehicle (the status's
// parent) to the pool within the radius, and leaves one outside it.
TEST_F(Registry, TheDeathSweepReturnsVehiclesByTheirStatus) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* vehicleTemplate = scene.CreateTemplate("Van");
    GameObject* body = GameObject::Create("Body", vehicleTemplate->transform());
    body->AddComponent<BoxCollider>();
    // The status sits on a child while the pool hands out the root, so the sweep must go from the
    // status up to its parent to return the van.
    body->AddComponent<VehicleStatus>();
    GameObject* nearVan = pool->GetFromPool(vehicleTemplate, Vector3(0, 0, 20), Quaternion::identity);
    GameObject* farVan = pool->GetFromPool(vehicleTemplate, Vector3(0, 0, 200), Quaternion::identity);
    Frame();
    EntityManager& registry = EntityManager::Instance();
    auto* nearStatus = nearVan->GetComponentInChildren<VehicleStatus>();
    // Checked before the sweep, since an unregistered van would stay in use and the failure would
    // point at the wrong step.
    ASSERT_TRUE(registry.IsRegistered(nearStatus));
    EXPECT_FALSE(nearStatus->IsDead());
    EXPECT_FLOAT_EQ(nearStatus->Health.Current, nearStatus->Health.Max);
    registry.ReturnToPoolAllEnemiesAroundPoint(Vector3::zero, 160.0f);
    EXPECT_FALSE(pool->InUse(nearVan));
    EXPECT_TRUE(pool->InUse(farVan));
}

} // namespace

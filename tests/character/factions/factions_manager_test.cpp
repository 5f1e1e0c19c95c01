// Faction relations: the general lookup, the hero's thresholds, the NPC pair table, crimes
// and the once-per-victim attack charge, police heat on the sliders, the quiet-spell recovery
// and the saved form.
#include <gtest/gtest.h>

#include <vector>

#include "character/damage/hit_entity.h"
#include "character/factions/factions_manager.h"
#include "core/pool/pool_manager.h"
#include "core/saved_data/base_profile.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// Make fills a manager with a small pair table and two sliders. Tests that need a second manager
// destroy the first and step a frame before calling Make again.
class Factions : public fixtures::EngineTest {
protected:
    // A manager with police friendly with themselves and with civilians.
    FactionsManager* Make(std::vector<PlayerRelations> defaults = {}) {
        GameObject* object = GameObject::Create("Factions");
        // Inactive until the defaults, the pair table and the sliders are set, so that the manager
        // finds them when it wakes.
        object->SetActive(false);
        auto* manager = object->AddComponent<FactionsManager>();
        manager->PlayerDefaultRelations = std::move(defaults);
        manager->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                     {Faction::Police, Faction::Civilian, Relations::Friendly},
                                     {Faction::Gang, Faction::Police, Relations::Hostile}};
        stars = GameObject::Create("Stars")->AddComponent<Slider>();
        heat = GameObject::Create("Heat")->AddComponent<Slider>();
        manager->CopRelationSlider = stars;
        manager->CopRelationSubSlider = heat;
        object->SetActive(true);
        return manager;
    }
    // Both sliders stay null until Make runs; each call replaces them.
    Slider* stars = nullptr;
    Slider* heat = nullptr;
};

} // namespace

// Make is not called here, so no manager exists.
TEST_F(Factions, TheAccessorFailsWithoutAManager) {
    try {
        FactionsManager::Instance();
        // Reached only if the accessor returns without throwing, which fails the test.
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "FactionsManager is not initialized");
    }
    // The safe form reads the rules that need no table.
    EXPECT_EQ(FactionsManager::GetRelationsOrNeutral(Faction::Police, Faction::Police), Relations::Friendly);
    // Hostile in the table that Make builds, but without a manager there is no table to read, so
    // the answer is neutral.
    EXPECT_EQ(FactionsManager::GetRelationsOrNeutral(Faction::Gang, Faction::Police), Relations::Neutral);
}

TEST_F(Factions, TheLookupTable) {
    // The hero's standing is a number read against two inclusive limits: -10 or less is hostile,
    // 10 or more is friendly, and what lies between is neutral.
    FactionsManager* m = Make({{Faction::Gang, -10.0f}, {Faction::Mafia, 10.0f}, {Faction::Yakuza, -9.99f}});
    struct Case {
        Faction a, b;
        Relations expected;
    };
    const std::vector<Case> cases = {
        {Faction::Player, Faction::Player, Relations::Friendly},
        {Faction::Police, Faction::Police, Relations::Friendly},
        {Faction::NoneFaction, Faction::Police, Relations::Neutral},
        {Faction::Player, Faction::NoneFaction, Relations::Neutral},
        {Faction::Player, Faction::Gang, Relations::Hostile},      // exactly -10
        {Faction::Gang, Faction::Player, Relations::Hostile},      // either order
        {Faction::Player, Faction::Yakuza, Relations::Neutral},    // -9.99
        {Faction::Player, Faction::Mafia, Relations::Friendly},    // exactly 10
        {Faction::Civilian, Faction::Police, Relations::Friendly}, // a pair stands for both orders
        {Faction::Police, Faction::Gang, Relations::Hostile},
        {Faction::Rednecks, Faction::Boss, Relations::Neutral},    // unknown pair
    };
    for (const Case& c : cases) EXPECT_EQ(m->GetRelations(c.a, c.b), c.expected) << static_cast<int>(c.a) << "," << static_cast<int>(c.b);
    // The unknown pair was added to the table, once.
    const size_t size = m->NpcRelationsList.size();
    // The pair is asked for in reverse order and must find the entry that the lookup above added,
    // not add a second one.
    m->GetNpcRelations(Faction::Boss, Faction::Rednecks);
    EXPECT_EQ(m->NpcRelationsList.size(), size);
    // The entry keeps the order in which the pair was first asked for.
    EXPECT_EQ(m->NpcRelationsList.back().FirstFaction, Faction::Rednecks);
    // The standing is divided by the limit of 10: -10 / 10 = -1.
    EXPECT_FLOAT_EQ(m->GetPlayerRelationNormalized(Faction::Gang), -1.0f);
}

// A relation given by name is stored as a number lying exactly on its limit, so reading it back
// yields the same relation.
TEST_F(Factions, SettingRelationsWritesTheThresholdValues) {
    FactionsManager* m = Make();
    m->ChangePlayerRelations(Faction::Gang, Relations::Hostile);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Gang), -10.0f);
    m->ChangePlayerRelations(Faction::Gang, Relations::Friendly);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Gang), 10.0f);
    m->ChangePlayerRelations(Faction::Gang, Relations::Neutral);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Gang), 0.0f);
    // Walks the factions friendly with the police. The table lists the police as friendly with
    // themselves, yet only the civilians change.
    m->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Hostile);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Civilian), -10.0f);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), 0.0f);   // the root is not walked
}

// A crime takes one point from the police and moves their friends by the same step. The heat
// slider shows the points lost, up to 10, and the stars show half of that rounded down, up to 5:
// at -3 the heat is 3 and the stars are 1.
TEST_F(Factions, CrimesLowerThePoliceAndItsFriendsUntilHostile) {
    FactionsManager* m = Make();
    struct Case {
        float policeBefore;
        float policeAfter;
        float stars;
        float heatShown;
    };
    // In the third row -9.5 is still above the hostile limit, so the whole point is taken and the
    // standing passes -10 without being clamped.
    const std::vector<Case> cases = {
        {0.0f, -1.0f, 0.0f, 1.0f},
        {-2.0f, -3.0f, 1.0f, 3.0f},    // 1.5 stars shown as 1
        {-9.5f, -10.5f, 5.0f, 10.0f},  // beyond the sliders' maxima
        {-10.0f, -10.0f, 5.0f, 10.0f}, // already hostile: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policeBefore);
        // Writing the entry directly leaves the friends and the sliders alone, which is why the
        // sliders are refreshed by hand on the next line.
        m->FindPlayerRelations(Faction::Police).RelationValue = c.policeBefore;
        m->UpdateCopRelationSlider();
        // The rows share one manager and only the police are reset, so the civilians carry their
        // losses from row to row and are compared by difference.
        const float civilianBefore = m->GetPlayerRelationsValue(Faction::Civilian);
        // Gives each row its own time (50, 48, 40.5, 40), so a crime time left from the row before
        // cannot pass the last check.
        Time::time = 50.0f + c.policeBefore;
        m->CommitedACrime();
        EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), c.policeAfter);
        EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Civilian), civilianBefore + (c.policeAfter - c.policeBefore));
        EXPECT_FLOAT_EQ(stars->value(), c.stars);
        EXPECT_FLOAT_EQ(heat->value(), c.heatShown);
        EXPECT_FLOAT_EQ(m->lastCrimeTime, Time::time);   // the quiet spell restarts in every case
    }
}

// An attack on a human whose faction is friendly with the police counts as a crime, but repeated
// hits on the same victim are charged once. Returning the victim to the pool ends that, because
// the same object then comes back as a new person.
TEST_F(Factions, AVictimCostsOneCrimeWhileItIsOutOfThePool) {
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* civilianTemplate = SceneManager::GetActiveScene().CreateTemplate("Civilian");
    civilianTemplate->AddComponent<HitEntity>()->Faction = Faction::Civilian;
    GameObject* gangTemplate = SceneManager::GetActiveScene().CreateTemplate("Gangster");
    gangTemplate->AddComponent<HitEntity>()->Faction = Faction::Gang;
    FactionsManager* m = Make();

    auto* victim = pool->GetFromPool(civilianTemplate)->GetComponent<HitEntity>();
    m->PlayerAttackHuman(victim);
    m->PlayerAttackHuman(victim);
    m->PlayerAttackHuman(victim);
    // Three attacks, one point.
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), -1.0f);
    pool->ReturnToPool(victim->gameObject());
    auto* again = pool->GetFromPool(civilianTemplate)->GetComponent<HitEntity>();
    // Had the pool handed out another object, the second charge would say nothing about whether
    // the mark on the first was lifted.
    ASSERT_EQ(again, victim);   // the same copy, reused
    m->PlayerAttackHuman(again);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), -2.0f);

    // A faction whose pair with the police is not friendly costs nothing; one with no pair gets
    // a neutral one.
    m->PlayerAttackHuman(pool->GetFromPool(gangTemplate)->GetComponent<HitEntity>());
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), -2.0f);
    auto* rednecks = GameObject::Create("Redneck")->AddComponent<HitEntity>();
    rednecks->Faction = Faction::Rednecks;
    // Taken after the gangster's attack, so that the one added entry can only come from the
    // redneck, whose faction has no pair with the police yet.
    const size_t size = m->NpcRelationsList.size();
    m->PlayerAttackHuman(rednecks);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), -2.0f);
    ASSERT_EQ(m->NpcRelationsList.size(), size + 1);
    EXPECT_EQ(m->NpcRelationsList.back().TheirRelations, Relations::Neutral);
    m->PlayerAttackHuman(nullptr);   // nothing to charge
}

// Each frame here is one step of 1/50 s, so 50 frames make a second. Recovery adds half a point
// per slow update, so the ten points from -10 to 0 take 20 updates.
TEST_F(Factions, PoliceHeatRecoversHalfAPointASecondAfterTwentyQuietSeconds) {
    FactionsManager* m = Make();
    m->FindPlayerRelations(Faction::Police).RelationValue = -9.0f;
    m->CommitedACrime();   // at time 0: -10, civilians -1
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), -10.0f);
    // The first slow update fires at the first step; then once a second.
    Frames(50 * 20);   // 20 s: not yet strictly after the quiet spell
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), -10.0f);
    // By 22 s at least one slow update has come after the quiet spell. The check asks only for
    // some recovery, not for an exact number of steps.
    Frames(50 * 2);
    EXPECT_GT(m->GetPlayerRelationsValue(Faction::Police), -10.0f);
    Frames(50 * 20);
    // At 42 s the 20 updates are done. The civilians started at -1 and took the same ten points,
    // ending at 9, so zero is no stop for them.
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), 0.0f);
    // The friends moved by the same steps and stopped with the police.
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Civilian), 9.0f);
    // Three more seconds show that recovery ends at zero and does not carry the police on toward
    // friendly.
    Frames(50 * 3);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), 0.0f);
}

TEST_F(Factions, RecoveryIsNotClampedAtZero) {
    FactionsManager* m = Make();
    m->FindPlayerRelations(Faction::Police).RelationValue = -0.3f;
    // Puts the last crime far enough back that the quiet spell is already over, so SlowUpdate can
    // be called directly without stepping time.
    m->lastCrimeTime = -100.0f;
    m->SlowUpdate();
    // The whole half point is added: -0.3 + 0.5 = 0.2. The second call finds the standing no
    // longer negative and leaves it.
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), 0.2f);
    m->SlowUpdate();
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), 0.2f);
}

// Police and civilian standings last only as long as the manager, while the other factions are
// written to the profile and win over the defaults of the next one.
TEST_F(Factions, SavedRelationsLeaveOutPoliceAndCiviliansAndReadBack) {
    {
        FactionsManager* m = Make();
        m->ChangePlayerRelations(Faction::Police, -4.0f);
        m->ChangePlayerRelations(Faction::Civilian, -2.0f);
        m->ChangePlayerRelations(Faction::Gang, -7.5f);
        m->SavePlayerRelations();
        // Factions and values are saved as two arrays matched by index, so both must hold just the
        // gang's entry.
        EXPECT_EQ(BaseProfile::ResolveArray<std::int32_t>(FactionsManager::PlayerRelationsFactionsArrayName),
                  std::vector<std::int32_t>{static_cast<int>(Faction::Gang)});
        EXPECT_EQ(BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName),
                  std::vector<float>{-7.5f});
        // Destroy takes effect at the end of the frame, so a frame is stepped to have this manager
        // gone before the next one is made.
        Object::Destroy(m->gameObject());
        Frame();
    }
    // A new scene: the saved standing over the defaults; police from the defaults again.
    FactionsManager* m = Make({{Faction::Gang, 3.0f}, {Faction::Police, 1.0f}});
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Gang), -7.5f);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Police), 1.0f);
    // The defaults were copied, not shared.
    m->ChangePlayerRelations(Faction::Police, -1.0f);
    // Index 1 is the police entry passed to Make; it must still hold 1 after the live standing has
    // changed.
    EXPECT_FLOAT_EQ(m->PlayerDefaultRelations[1].RelationValue, 1.0f);
}

TEST_F(Factions, AnEmptyOrDamagedSavedArrayKeepsTheDefaults) {
    // An array that is stored but empty must not wipe the defaults.
    BaseProfile::StoreArray<std::int32_t>({}, FactionsManager::PlayerRelationsFactionsArrayName);
    {
        FactionsManager* m = Make({{Faction::Mafia, 4.0f}});
        EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Mafia), 4.0f);
        Object::Destroy(m->gameObject());
        Frame();
    }
    // An unknown faction number and a short value array are skipped or read as 0, with a warning.
    BaseProfile::StoreArray<std::int32_t>({99, static_cast<int>(Faction::Yakuza), static_cast<int>(Faction::Boss)},
                                          FactionsManager::PlayerRelationsFactionsArrayName);
    // Three factions but two values. The unknown 99 uses up the 1, so Yakuza still reads its own
    // -3, and Boss, with no value left, reads 0.
    BaseProfile::StoreArray<float>({1.0f, -3.0f}, FactionsManager::PlayerRelationsValuesArrayName);
    FactionsManager* m = Make();
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Yakuza), -3.0f);
    EXPECT_FLOAT_EQ(m->GetPlayerRelationsValue(Faction::Boss), 0.0f);
    EXPECT_TRUE(log.ContainsSubstring("unknown faction 99"));
    FactionsManager::ClearPlayerRelations();
    // Clearing may either remove the array or leave it empty; only an array that still has entries
    // fails.
    EXPECT_FALSE(BaseProfile::ResolveArray<std::int32_t>(FactionsManager::PlayerRelationsFactionsArrayName).has_value() &&
                 !BaseProfile::ResolveArray<std::int32_t>(FactionsManager::PlayerRelationsFactionsArrayName)->empty());
}

#pragma once
// Small scenes for the weapon tests: entities with factions and colliders on the "Character"
// layer, weapons under them, the hero's stats, and the profile store in memory.
#include <memory>
#include <vector>

#include "character/damage/hit_entity.h"
#include "combat/weapons/ranged_weapon.h"
#include "content/layers.h"
#include "core/pool/pool_manager.h"
#include "core/saved_data/base_profile.h"
#include "progression/stats/stats_manager.h"
#include "progression/stats/upgrade_list.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/shop/shop_manager.h"

namespace weapon_tests {

using namespace game;

// An entity that records the hits it takes and takes no damage.
class Target : public HitEntity {
    COMPONENT(Target)
public:
    struct Hit {
        DamageType type;
        HitEntity* owner;
        float damage;
        Vector3 position;
        Vector3 vector;
        float defenceReduction;
    };
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos, const Vector3& hitVector,
               float defenceReduction) override {
        hits.push_back({damageType, owner, damage, hitPos, hitVector, defenceReduction});
    }
    std::vector<Hit> hits;
};

class WeaponTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ShopManager::LoadBI();
        content::RegisterLayersAndTags();
        characterLayer = LayerMask::NameToLayer("Character");
        GameObject::Create("Pool")->AddComponent<PoolManager>();
    }

    // An entity of a faction with a 1 m box on the "Character" layer, facing +z.
    template <class T = Target>
    T* Entity(const char* name, Faction faction, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->layer = characterLayer;
        go->transform()->set_position(position);
        go->AddComponent<BoxCollider>();
        T* entity = go->AddComponent<T>();
        entity->Faction = faction;
        return entity;
    }

    // A weapon of type W under an owner (or on its own), with a muzzle child 1 m forward.
    template <class W>
    W* WeaponUnder(GameObject* owner, bool muzzle = true) {
        GameObject* go = GameObject::Create("Weapon", owner ? owner->transform() : nullptr);
        if (muzzle) {
            GameObject* m = GameObject::Create("Muzzle", go->transform());
            m->transform()->set_localPosition(Vector3(0, 0, 1));
        }
        return go->AddComponent<W>();
    }

    // The hero's stats: every listed stat at the given value.
    void HeroStats(const std::vector<std::pair<StatsList, float>>& values) {
        auto list = std::make_shared<UpgradeList>();
        for (const auto& [stat, value] : values) {
            StatsMas record;
            record.stat = stat;
            record.values.fill(value);
            list->Add(record);
        }
        stats = std::make_unique<StatsManager>();
        stats->upgradeValues = list;
        stats->Init();
    }

    int characterLayer = -1;
    std::unique_ptr<StatsManager> stats;
};

} // namespace weapon_tests

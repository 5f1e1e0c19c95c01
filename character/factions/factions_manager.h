#pragma once
// How faction A stands towards faction B: the hero's standing with each NPC faction (a value
// with thresholds at -10 and 10) and a table of relations between NPC factions. Crimes lower
// the standing with the police and its friends; after 20 quiet seconds it recovers. The
// standing with the factions other than Police and Civilian is saved.
#include <memory>
#include <vector>

#include "character/factions/player_relations.h"
#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class HitEntity;

class FactionsManager : public Behaviour {
    COMPONENT(FactionsManager)
public:
    static constexpr const char* PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr const char* PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    static constexpr float PolliceAttentionTime = 20.0f;
    static constexpr float PoliceRelationWarmingValue = 0.5f;

    FactionsManager();
    FactionsManager(const FactionsManager& other);

    // editor values
    std::vector<PlayerRelations> PlayerDefaultRelations;
    std::vector<NpcRelations> NpcRelationsList;
    Ref<Slider> CopRelationSlider;      // police stars, at most 5
    Ref<Slider> CopRelationSubSlider;   // raw police heat, at most 10

    // run-time state
    std::vector<PlayerRelations> playerRelationsList;
    std::vector<Ref<HitEntity>> victimsList;
    float lastCrimeTime = 0.0f;
    const std::vector<Faction> ignoredFactionsToSave{Faction::Police, Faction::Civilian};

    // The manager that woke; fails with "FactionsManager is not initialized" when none.
    static FactionsManager& Instance();
    // The manager, or none (for code that runs every step and must not fail).
    static FactionsManager* TryInstance() { return instance_.get(); }
    // GetRelations through the manager; without one, the rules that need no table.
    static Relations GetRelationsOrNeutral(Faction entity, Faction target);

    // lifecycle
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    Relations GetRelations(Faction entity, Faction target);
    Relations GetPlayerRelations(Faction faction);
    Relations GetNpcRelations(Faction first, Faction second);
    float GetPlayerRelationsValue(Faction faction);
    float GetPlayerRelationNormalized(Faction faction);
    // The live entry (appended at 0 when missing); valid until the table next grows.
    PlayerRelations& FindPlayerRelations(Faction faction);
    void ChangePlayerRelations(Faction faction, float amount);
    void ChangePlayerRelations(Faction faction, Relations relations);
    void ChangeFriendlyFactionsRelation(Faction root, float amount);
    void ChangeFriendlyFactionsRelation(Faction root, Relations relations);
    void CommitedACrime();
    void PlayerAttackHuman(HitEntity* victim);
    void UpdateCopRelationSlider();
    void SavePlayerRelations();
    void LoadPlayerRelations();
    void LoadDefaultFactionsValues();
    // Clears both saved arrays of the hero's relations.
    static void ClearPlayerRelations();

    // The recovery step (once a second).
    void SlowUpdate();

private:
    bool IsIgnored(Faction faction) const;
    template <class Apply>
    void WalkFriendsOf(Faction root, Apply apply);
    void ForgetVictim(GameObject* pooled);

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    static inline Ref<FactionsManager> instance_;
};

} // namespace game

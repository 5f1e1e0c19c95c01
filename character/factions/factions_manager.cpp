/*
 * Holds how factions regard each other and the player, and turns the player's crimes into police
 * heat. Relations between other factions sit in a table of pairs, while the player's are numbers
 * per faction that are saved and loaded. An attack reported to PlayerAttackHuman can lead to
 * CommitedACrime, which lowers the police and their friends; SlowUpdate warms them again after a
 * quiet time. Changes to the police value made through ChangePlayerRelations also update the
 * sliders.
 */
#include "character/factions/factions_manager.h"

#include <algorithm>
#include <cmath>

#include "character/damage/hit_entity.h"
#include "core/pool/pool_or_none.h"
#include "core/saved_data/base_profile.h"

namespace game {

FactionsManager::FactionsManager() = default;

// Only authored values and slider links are copied. The timer captures this, so each manager must
// create its own in Awake, and the live relations are loaded there too.
FactionsManager::FactionsManager(const FactionsManager& other)
    : Behaviour(other),
      PlayerDefaultRelations(other.PlayerDefaultRelations),
      NpcRelationsList(other.NpcRelationsList),
      CopRelationSlider(other.CopRelationSlider),
      CopRelationSubSlider(other.CopRelationSubSlider) {}

// Throws without a manager; code that may run before Awake or after OnDestroy can use
// GetRelationsOrNeutral.
FactionsManager& FactionsManager::Instance() {
    if (FactionsManager* manager = instance_.get()) return *manager;
    throw Failure("FactionsManager is not initialized");
}

// Without a manager the same first two rules as in GetRelations hold, and all other pairs are
// Neutral.
Relations FactionsManager::GetRelationsOrNeutral(Faction entity, Faction target) {
    if (FactionsManager* manager = instance_.get()) return manager->GetRelations(entity, target);
    if (entity == Faction::NoneFaction || target == Faction::NoneFaction) return Relations::Neutral;
    return entity == target ? Relations::Friendly : Relations::Neutral;
}

void FactionsManager::Awake() {
    instance_ = this;
    if (Slider* sub = CopRelationSubSlider.get()) {
        sub->set_maxValue(10.0f);
        sub->set_value(0.0f);
    }
    if (Slider* stars = CopRelationSlider.get()) {
        stars->set_maxValue(5.0f);
        stars->set_value(0.0f);
    }
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, 1.0f);
    // Saved relations must load first, because the defaults only fill in factions that are still
    // absent.
    LoadPlayerRelations();
    LoadDefaultFactionsValues();
}

void FactionsManager::Start() {
    Slider* stars = CopRelationSlider.get();
    if (!stars) return;
    Transform* root = stars->transform()->root();
    for (Text* text : root->GetComponentsInChildren<Text>())
        if (text->text == "Daily bonuses") text->text = "每日奖金";
}

void FactionsManager::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void FactionsManager::OnDestroy() {
    // The latest Awake owns the instance, so destroying an earlier manager must not clear it.
    if (instance_.get() == this) instance_ = nullptr;
}

Relations FactionsManager::GetRelations(Faction entity, Faction target) {
    // This test comes before the equality test, so NoneFaction is Neutral even towards itself.
    if (entity == Faction::NoneFaction || target == Faction::NoneFaction) return Relations::Neutral;
    if (entity == target) return Relations::Friendly;
    if (entity == Faction::Player) return GetPlayerRelations(target);
    if (target == Faction::Player) return GetPlayerRelations(entity);
    return GetNpcRelations(entity, target);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) { return FindPlayerRelations(faction).CurrentRelations(); }

// The order of the two factions doesn't matter. An unknown pair is added as Neutral, so even a
// read can grow the table and invalidate references or iterators into it.
Relations FactionsManager::GetNpcRelations(Faction first, Faction second) {
    for (const NpcRelations& pair : NpcRelationsList) {
        if ((pair.FirstFaction == first && pair.SecondFaction == second) ||
            (pair.FirstFaction == second && pair.SecondFaction == first))
            return pair.TheirRelations;
    }
    NpcRelationsList.push_back({first, second, Relations::Neutral});
    return Relations::Neutral;
}

float FactionsManager::GetPlayerRelationsValue(Faction faction) { return FindPlayerRelations(faction).RelationValue; }

float FactionsManager::GetPlayerRelationNormalized(Faction faction) {
    // A value equal to the friendly threshold gives 1, and a negative relation gives a negative
    // result.
    return GetPlayerRelationsValue(faction) / PlayerRelations::FriendlyRelationsTreshold;
}

// An unknown faction is added with 0. The reference points into a vector, so don't keep it across
// another lookup, which may move the entries.
PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
    for (PlayerRelations& entry : playerRelationsList)
        if (entry.NpcFaction == faction) return entry;
    playerRelationsList.push_back({faction, 0.0f});
    return playerRelationsList.back();
}

void FactionsManager::ChangePlayerRelations(Faction faction, float amount) {
    // A NaN added to a stored value would stay there through all later additions.
    if (!std::isfinite(amount)) {
        Debug::LogWarning(std::string("FactionsManager: a relation change that is not a finite number was ignored for ") +
                          FactionName(faction));
        return;
    }
    FindPlayerRelations(faction).ChangeRelationValue(amount);
    if (faction == Faction::Police) UpdateCopRelationSlider();
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations relations) {
    FindPlayerRelations(faction).set_CurrentRelations(relations);
    if (faction == Faction::Police) UpdateCopRelationSlider();
}

// Visits direct friends only. If A is friendly with the root and B only with A, then A gets the
// change and B doesn't. A pair listed twice would apply it twice.
template <class Apply>
void FactionsManager::WalkFriendsOf(Faction root, Apply apply) {
    // Applying may grow the pair table (a lookup adds pairs); walk a copy.
    const std::vector<NpcRelations> pairs = NpcRelationsList;
    for (const NpcRelations& pair : pairs) {
        if (pair.TheirRelations != Relations::Friendly || pair.FirstFaction == pair.SecondFaction) continue;
        Faction other;
        if (pair.FirstFaction == root) other = pair.SecondFaction;
        else if (pair.SecondFaction == root) other = pair.FirstFaction;
        else continue;
        if (other != Faction::NoneFaction) apply(other);
    }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, float amount) {
    WalkFriendsOf(root, [&](Faction other) { ChangePlayerRelations(other, amount); });
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, Relations relations) {
    WalkFriendsOf(root, [&](Faction other) { ChangePlayerRelations(other, relations); });
}

void FactionsManager::CommitedACrime() {
    // Once the police are Hostile, further crimes lower nothing, for them or their friends, but
    // each still restarts the quiet time below.
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
        ChangePlayerRelations(Faction::Police, -1.0f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
    }
    lastCrimeTime = Time::time;
}

void FactionsManager::PlayerAttackHuman(HitEntity* victim) {
    if (!victim) return;
    // A victim already listed is no new crime, so several hits on one person cost the player one
    // step.
    for (const Ref<HitEntity>& known : victimsList)
        if (known.get() == victim) return;
    // This reads the pair table directly, without the same-faction rule of GetRelations. A police
    // victim therefore counts only if the table has a Friendly pair of Police with Police, which
    // WalkFriendsOf skips so that the police aren't lowered twice.
    if (GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly) return;
    victimsList.emplace_back(victim);
    CommitedACrime();
    // The victim counts again once it has been back in the pool.
    if (PoolManager* pool = PoolOrNone())
        pool->AddBeforeReturnEvent(victim->gameObject(), PoolEventProcessor::PoolEvent(this, &FactionsManager::ForgetVictim));
}

// Entries whose object no longer exists are swept out in the same pass.
void FactionsManager::ForgetVictim(GameObject* pooled) {
    victimsList.erase(std::remove_if(victimsList.begin(), victimsList.end(),
                                     [&](const Ref<HitEntity>& v) { return !v || v->gameObject() == pooled; }),
                      victimsList.end());
}

void FactionsManager::SlowUpdate() {
    // Warming needs both a quiet time longer than PolliceAttentionTime and a police value below 0.
    // Friends warm in step with the police and stop when the police value reaches 0, whatever
    // their own value is.
    if (Time::time > lastCrimeTime + PolliceAttentionTime && GetPlayerRelationsValue(Faction::Police) < 0.0f) {
        ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
        ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
    }
}

void FactionsManager::UpdateCopRelationSlider() {
    const float heat = std::fabs(GetPlayerRelationsValue(Faction::Police));
    if (Slider* sub = CopRelationSubSlider.get()) sub->set_value(heat);
    if (Slider* stars = CopRelationSlider.get())
        stars->set_value(std::trunc(heat * (1.0f / PlayerRelations::OneStarWeight)));
}

bool FactionsManager::IsIgnored(Faction faction) const {
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) != ignoredFactionsToSave.end();
}

// The two arrays are matched by index, so both get an entry for the same factions in the same
// order. The enum's numbers are what is stored, so renumbering Faction would change the meaning of
// existing saves.
void FactionsManager::SavePlayerRelations() {
    std::vector<std::int32_t> factions;
    std::vector<float> values;
    for (const PlayerRelations& entry : playerRelationsList) {
        if (IsIgnored(entry.NpcFaction)) continue;
        factions.push_back(static_cast<std::int32_t>(entry.NpcFaction));
        values.push_back(entry.RelationValue);
    }
    BaseProfile::StoreArray<std::int32_t>(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray<float>(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::LoadPlayerRelations() {
    const auto factions = BaseProfile::ResolveArray<std::int32_t>(PlayerRelationsFactionsArrayName);
    // With nothing saved the list stays as it is and the defaults fill it afterwards.
    if (!factions || factions->empty()) return;
    const auto values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    const size_t valueCount = values ? values->size() : 0;
    if (valueCount != factions->size())
        Debug::LogWarning("FactionsManager: the saved relation arrays differ in length; the missing values read as 0");
    playerRelationsList.clear();
    for (size_t i = 0; i < factions->size(); ++i) {
        const std::int32_t number = (*factions)[i];
        // The range runs from NoneFaction to Boss, so a faction numbered above Boss needs this
        // bound raised or its saved relation is skipped.
        if (number < static_cast<int>(Faction::NoneFaction) || number > static_cast<int>(Faction::Boss)) {
            Debug::LogWarning("FactionsManager: a saved relation of an unknown faction " + std::to_string(number) +
                              " was skipped");
            continue;
        }
        const auto faction = static_cast<Faction>(number);
        // Ignored factions are also skipped on loading, so a value from an older save gives way to
        // the default.
        if (IsIgnored(faction)) continue;
        // With four factions and two values, the third and fourth get 0. A stored value that isn't
        // finite becomes 0 as well.
        float value = i < valueCount ? (*values)[i] : 0.0f;
        if (!std::isfinite(value)) value = 0.0f;
        playerRelationsList.push_back({faction, value});
    }
}

void FactionsManager::LoadDefaultFactionsValues() {
    for (const PlayerRelations& entry : PlayerDefaultRelations) {
        const bool present = std::any_of(playerRelationsList.begin(), playerRelationsList.end(),
                                         [&](const PlayerRelations& live) { return live.NpcFaction == entry.NpcFaction; });
        // A saved value wins: if the save has -3 for a faction and the default is 0, it stays -3.
        if (!present) playerRelationsList.push_back(entry);   // a copy: the defaults stay as authored
    }
}

// Clears only the stored arrays. The relations in memory stay, so a later SavePlayerRelations
// writes them back.
void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<std::int32_t>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

} // namespace game

/*
 * Keeps duplicate-free, insertion-ordered sets of enemies, players, killed entities and living
 * ragdolls, and runs radius searches, area alarms and pool sweeps over them. An enemy enters
 * through Register, which also takes it off the killed set; OnDeath pays for the kill and moves it
 * the other way. OverallAlarm picks its listeners with FindAllClosestNPCs and is throttled by a
 * time kept for each disturber, which ForgetCaller drops when the disturber's object goes back to
 * the pool. An entry can outlive its object, so the loops test what a Ref yields before using it.
 */
#include "combat/registry/entity_manager.h"

#include <algorithm>
#include <cmath>

#include "character/damage/hit_entity.h"
#include "character/factions/factions_manager.h"
#include "character/people/human.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/base_npc.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "platform/frame/reset_hooks.h"
#include "core/pool/pool_or_none.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/level_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace game {

template <class T>
bool EntityManager::OrderedSet<T>::Add(T* item) {
    if (!item) return false;
    const uint64_t key = Ref<T>(item).Key();
    // The key set decides whether the item is new, so the vector is never scanned on an add and a
    // repeated add changes nothing.
    if (!keys.insert(key).second) return false;
    items.emplace_back(item);
    return true;
}

template <class T>
bool EntityManager::OrderedSet<T>::Remove(T* item) {
    if (!item) return false;
    const uint64_t key = Ref<T>(item).Key();
    if (!keys.erase(key)) return false;
    // The key was present, so the search must find an entry and erase never receives end(). That
    // holds only while items and keys are changed together. Erasing from the middle keeps the
    // registration order of the rest.
    items.erase(std::find_if(items.begin(), items.end(), [&](const Ref<T>& r) { return r.Key() == key; }));
    return true;
}

template <class T>
bool EntityManager::OrderedSet<T>::Contains(const T* item) const {
    // The cast only serves to build a Ref for its key; the item is not modified.
    return item && keys.count(Ref<T>(const_cast<T*>(item)).Key()) > 0;
}

EntityManager& EntityManager::Instance() {
    // Both statics are initialised once, on the first call. The lambda needs no capture because
    // the instance has static storage.
    static EntityManager instance;
    // A reset engine starts with an empty registry, as a new run does.
    static const ResetHook clearRegistry([] { instance.Clear(); });
    return instance;
}

HitEntity* EntityManager::Player() const {
    for (const Ref<HitEntity>& ref : players_.items) {
        // The cast of a null pointer is null, so this one test skips both vanished players and
        // those that are not a Human.
        auto* human = dynamic_cast<Human*>(ref.get());
        if (human && !human->Remote()) return human;
    }
    return nullptr;
}

void EntityManager::Register(HitEntity* enemy) {
    if (!enemy) return;
    enemies_.Add(enemy);
    // An object can be registered again after its death. Without this removal EntityWasKilled
    // would go on reporting it as dead.
    killedEntities_.Remove(enemy);
}

void EntityManager::RegisterPlayer(HitEntity* player) { players_.Add(player); }

void EntityManager::RegisterLivingRagdoll(RagdollStatus* ragdoll) { livingRagdolls_.Add(ragdoll); }

void EntityManager::UnregisterRagdoll(RagdollStatus* ragdoll) { livingRagdolls_.Remove(ragdoll); }

bool EntityManager::IsRegistered(HitEntity* entity) const { return enemies_.Contains(entity); }

bool EntityManager::EntityWasKilled(HitEntity* entity) const { return killedEntities_.Contains(entity); }

bool EntityManager::HasOverallCaller(HitEntity* disturber) const {
    return disturber && overallCallers_.count(Ref<HitEntity>(disturber).Key()) > 0;
}

void EntityManager::OnDeath(HitEntity* enemy) {
    if (!enemy) return;
    // The hero playing now: after a switch of bodies that is the switched-in copy, not the
    // first hero ever registered.
    PlayerManager* players = PlayerManager::Instance();
    HitEntity* hero = players ? players->Player.get() : nullptr;
    HitEntity* killer = enemy->LastHitOwner.get();
    if (hero && killer == hero) {
        // Killing a friendly entity earns no experience, but the event below still fires for it.
        if (FactionsManager::GetRelationsOrNeutral(hero->Faction, enemy->Faction) != Relations::Friendly)
            AddKillExperience(enemy);
        // Listeners run before the sets change, so during the event the enemy has not yet been
        // moved from the living set to the killed set.
        if (!PlayerKillEvent.Empty()) PlayerKillEvent.Invoke(enemy);
    }
    killedEntities_.Add(enemy);
    enemies_.Remove(enemy);
}

void EntityManager::AddKillExperience(HitEntity* enemy) {
    const float experience = enemy->ExperienceForAKill;
    // NaN would pass through clamp unchanged, and converting NaN to int is undefined, so such
    // values are dropped first.
    if (!std::isfinite(experience)) return;
    // The bounds lie inside the int range (about 2.147e9), which keeps the cast defined. The
    // fraction is cut off, so 12.7 pays 12.
    const int amount = static_cast<int>(std::clamp(experience, -2.0e9f, 2.0e9f));
    // The tally grows before the level manager is looked up, so it includes kills whose experience
    // could not be handed on.
    killExperience_ += amount;
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        Debug::LogWarning("EntityManager: no LevelManager; the " + std::to_string(amount) + " experience for " +
                          enemy->gameObject()->name + " is not added");
        return;
    }
    // Both values are read before AddExperience changes them, so the log can show the step and
    // mention the level only when it moved.
    const int before = PlayerInfoManager::Experience();
    const int level = PlayerInfoManager::Level();
    levels->AddExperience(amount, true);
    Debug::Log("Hero killed " + enemy->gameObject()->name + ": experience " + std::to_string(before) + " -> " +
               std::to_string(PlayerInfoManager::Experience()) +
               (PlayerInfoManager::Level() != level ? ", level " + std::to_string(PlayerInfoManager::Level()) : ""));
}

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    if (!disturber || !victim) return;
    // A victim that is not a BaseStatusNPC has no alarm handler here and is ignored.
    if (auto* status = dynamic_cast<BaseStatusNPC*>(victim)) status->OnStatusAlarm(disturber);
}

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, const Vector3& position, float range) {
    if (!disturber) return;
    const uint64_t key = Ref<HitEntity>(disturber).Key();
    auto caller = overallCallers_.find(key);
    if (caller == overallCallers_.end()) {
        // A new entry is dated one reload time back so that the first alarm passes the check
        // below: at time 10 it stores 8, and 10 < 8 + 2 is false.
        caller = overallCallers_.emplace(key, Time::time - CallOverallReloadTime).first;
        if (PoolManager* pool = PoolOrNone()) {
            if (GameObject* pooled = disturber->gameObject()) {
                // The pool event is added only together with a new entry, so repeated alarms do
                // not stack handlers. The event delivers a GameObject, not the entity, hence the
                // second map from object id to disturber key.
                if (pool->AddBeforeReturnEvent(pooled, PoolEventProcessor::PoolEvent(this, &EntityManager::ForgetCaller)))
                    callerByObject_[pooled->GetInstanceID()] = key;
            }
        }
    }
    // After an alarm at time 10, a call at 11 stops here and one at 12 goes through.
    if (Time::time < caller->second + CallOverallReloadTime) return;

    const Faction disturberFaction = disturber->Faction;
    // The search result is a separate vector, so handlers that register or remove entities do not
    // invalidate this loop.
    for (BaseStatusNPC* npc : FindAllClosestNPCs(position, range, true)) {
        if (npc == disturber) continue;
        const Faction own = npc->Faction;
        const bool friendlyWithDisturber =
            FactionsManager::GetRelationsOrNeutral(own, disturberFaction) == Relations::Friendly;
        // With a Military victim, NPCs that are friendly with the disturber or hostile to the
        // victim's faction turn on the victim. Those friendly with the victim, or else hostile to
        // the disturber, turn on the disturber. An NPC neutral to both gets no alarm from this
        // block.
        if (victim && victim->Faction == Faction::Military) {
            const Relations toVictim = FactionsManager::GetRelationsOrNeutral(own, victim->Faction);
            if (friendlyWithDisturber || toVictim == Relations::Hostile)
                npc->OnStatusAlarm(victim);
            else if (toVictim == Relations::Friendly)
                npc->OnStatusAlarm(disturber);
            else if (FactionsManager::GetRelationsOrNeutral(own, disturberFaction) == Relations::Hostile)
                npc->OnStatusAlarm(disturber);
        }
        // This block and the next are independent of the one above, so an NPC can be alarmed
        // several times in one pass. A Police NPC friendly with a Military victim but not with the
        // disturber gets the disturber three times.
        SpecificNPCLinks* links = npc->BaseNPC ? npc->BaseNPC->SpecificNpcLinks.get() : nullptr;
        if ((links && links->SmartActionType == ActionType::Coward) || own == Faction::Police)
            npc->OnStatusAlarm(disturber);
        if (victim && npc != victim &&
            FactionsManager::GetRelationsOrNeutral(own, victim->Faction) == Relations::Friendly)
            npc->OnStatusAlarm(disturber);
    }
    // The candidates' handlers may have ended the disturber's entry (a pool return).
    overallCallers_[key] = Time::time;
}

void EntityManager::ForgetCaller(GameObject* pooled) {
    if (!pooled) return;
    auto it = callerByObject_.find(pooled->GetInstanceID());
    if (it == callerByObject_.end()) return;
    // The key must be read from the entry before that entry is erased. With both maps cleared, the
    // next alarm by this disturber starts afresh and hooks the pool event again.
    overallCallers_.erase(it->second);
    callerByObject_.erase(it);
}

std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const Vector3& aroundPosition, float radius,
                                                              bool onPlayerSignlineOnly) const {
    std::vector<BaseStatusNPC*> found;
    const float radiusSqr = radius * radius;
    // The hero's manager is looked up once per search (a scene search when it is not stored).
    PlayerManager* players = nullptr;
    // A separate flag is needed because null is a valid lookup result; testing the pointer would
    // repeat the search for each NPC when there is no manager.
    bool playersLooked = false;
    for (const Ref<HitEntity>& ref : enemies_.items) {
        auto* npc = dynamic_cast<BaseStatusNPC*>(ref.get());
        if (!npc || !npc->gameObject()->activeSelf() || npc->Faction == Faction::Player) continue;
        // Squared lengths avoid a square root. An NPC exactly at the radius is kept, and the sight
        // test below runs only for those in range.
        if ((npc->transform()->position() - aroundPosition).sqrMagnitude() > radiusSqr) continue;
        if (onPlayerSignlineOnly) {
            if (!playersLooked) {
                players = PlayerManager::Instance();
                playersLooked = true;
            }
            if (players && !players->OnPlayerSignline(npc, radius)) continue;
        }
        found.push_back(npc);
    }
    return found;
}

HitEntity* EntityManager::Find(const Vector3& pos, float radius, const std::string& ignoreTag) const {
    HitEntity* nearest = nullptr;
    float best = radius * radius;
    for (const Ref<HitEntity>& ref : enemies_.items) {
        HitEntity* entity = ref.get();
        if (!entity || entity->gameObject()->tag == ignoreTag) continue;
        const float d = (entity->transform()->position() - pos).sqrMagnitude();
        // The limit shrinks with each match: radius 10 starts at 100, an entity 6 away lowers it
        // to 36, and one 8 away (64) is then rejected. On equal distances the earlier registered
        // entity stays.
        if (d < best) {
            best = d;
            nearest = entity;
        }
    }
    return nearest;
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const Vector3& point, float radius) {
    PoolManager* pool = PoolOrNone();
    // The loop walks a copy, so a pool return that changes enemies_ cannot invalidate it.
    const auto snapshot = enemies_.items;
    for (const Ref<HitEntity>& ref : snapshot) {
        HitEntity* entity = ref.get();
        if (!entity || !entity->gameObject()->activeSelf()) continue;
        if (Vector3::Distance(entity->transform()->position(), point) > radius) continue;
        // Without a pool the entities stay as they are, but the ragdoll sweep after the loop still
        // runs.
        if (!pool) continue;
        if (auto* npc = dynamic_cast<BaseStatusNPC*>(entity)) {
            pool->ReturnToPool(npc->gameObject());
        } else if (IsVehicleStatus(entity)) {
            // For a vehicle the parent of the status object is what goes back to the pool; a
            // status without a parent is left alone.
            if (Transform* parent = entity->transform()->parent()) pool->ReturnToPool(parent->gameObject());
        }
    }
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const Vector3& point, float radius) {
    const auto snapshot = livingRagdolls_.items;
    for (const Ref<RagdollStatus>& ref : snapshot) {
        RagdollStatus* ragdoll = ref.get();
        if (!ragdoll || !ragdoll->gameObject()->activeInHierarchy()) continue;
        if (Vector3::Distance(ragdoll->transform()->position(), point) > radius) continue;
        // The registry is a plain object, so the ragdoll itself hosts the coroutine.
        ragdoll->StartCoroutine(DeInitRagdoll(ref));
    }
}

// The Ref is taken by value so that the coroutine keeps its own copy; a reference into the
// caller's snapshot would dangle after the wait.
Routine EntityManager::DeInitRagdoll(Ref<RagdollStatus> ragdoll) {
    co_await WaitForSeconds(0.2f);
    // The ragdoll may have vanished during the wait, so it is tested again.
    if (!ragdoll) co_return;
    if (RagdollWakeUper* wakeUper = ragdoll->wakeUper.get()) wakeUper->DeInitRagdoll(true, true, false);
}

void EntityManager::Clear() {
    PlayerKillEvent.Clear();
    // Assigning a whole empty set resets items and keys together, which Add and Remove rely on.
    enemies_ = {};
    players_ = {};
    killedEntities_ = {};
    livingRagdolls_ = {};
    overallCallers_.clear();
    callerByObject_.clear();
    killExperience_ = 0;
}

} // namespace game

namespace game {

bool EntityManager::OnPlayerSignline(HitEntity* target, float radius) {
    PlayerManager* players = PlayerManager::Instance();
    // No manager counts as a clear view, the same rule FindAllClosestNPCs applies.
    return !players || players->OnPlayerSignline(target, radius);
}

bool EntityManager::IsVehicleStatus(HitEntity* entity) { return dynamic_cast<VehicleStatus*>(entity) != nullptr; }

} // namespace game

namespace game {

bool EntityManager::InHeroSight(Transform* target) {
    PlayerManager* players = PlayerManager::Instance();
    // A null target also counts as seen.
    return !players || !target || players->OnPlayerSignline(target);
}

} // namespace game

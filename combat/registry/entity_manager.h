#pragma once
// The one registry of everything that can be damaged and of the hero: which entities are
// around a point, the area alarm after a hit, the kill bookkeeping and the death sweeps.
// A plain object made on first use; it outlives every scene.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/game.h"

namespace game {

class HitEntity;
class BaseStatusNPC;
class RagdollStatus;

class EntityManager {
public:
    using PlayerKill = Event<HitEntity*>;

    static constexpr float CallOverallReloadTime = 2.0f;

    // Listeners add and remove themselves (the combo meter, the massacre task).
    PlayerKill PlayerKillEvent;

    static EntityManager& Instance();

    // The first registered player that is a person not marked remote and still exists.
    HitEntity* Player() const;

    void Register(HitEntity* enemy);
    void RegisterPlayer(HitEntity* player);
    void RegisterLivingRagdoll(RagdollStatus* ragdoll);
    void UnregisterRagdoll(RagdollStatus* ragdoll);
    // Kill bookkeeping: experience and the player-kill event for the kills of the current hero
    // (PlayerManager's, none without one), then the entity moves from the living set to the
    // killed set.
    void OnDeath(HitEntity* enemy);
    bool EntityWasKilled(HitEntity* entity) const;

    void SingleAlarm(HitEntity* disturber, HitEntity* victim);
    // Alarms the NPCs within range of the position against the disturber, at most once per
    // disturber every 2 s.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const Vector3& position, float range);
    std::vector<BaseStatusNPC*> FindAllClosestNPCs(const Vector3& aroundPosition, float radius,
                                                   bool onPlayerSignlineOnly) const;
    // The nearest living entity strictly within the radius whose tag is not ignoreTag.
    HitEntity* Find(const Vector3& pos, float radius, const std::string& ignoreTag) const;
    // Returns the NPCs and vehicles around the point to the pool, then ends the living
    // ragdolls around it 0.2 s later.
    void ReturnToPoolAllEnemiesAroundPoint(const Vector3& point, float radius);
    void ReturnAllLivingRagdollsAroundPoint(const Vector3& point, float radius);
    Routine DeInitRagdoll(Ref<RagdollStatus> ragdoll);

    // Whether the hero sees the point (nothing blocks the line from the hero to it); true
    // without a hero.
    static bool InHeroSight(Transform* target);

    // Inspection (tests, tools).
    int EnemiesCount() const { return static_cast<int>(enemies_.size()); }
    int PlayersCount() const { return static_cast<int>(players_.size()); }
    int LivingRagdollsCount() const { return static_cast<int>(livingRagdolls_.size()); }
    bool IsRegistered(HitEntity* entity) const;
    bool HasOverallCaller(HitEntity* disturber) const;
    // Experience paid for the hero's kills (also handed to the level manager).
    int KillExperience() const { return killExperience_; }

private:
    // Forgets everything; run by an engine reset (the registry otherwise lives for the run).
    void Clear();

    template <class T>
    struct OrderedSet {
        std::vector<Ref<T>> items;
        std::unordered_set<uint64_t> keys;
        bool Add(T* item);
        bool Remove(T* item);
        bool Contains(const T* item) const;
        size_t size() const { return items.size(); }
    };

    void ForgetCaller(GameObject* pooled);
    void AddKillExperience(HitEntity* enemy);
    // Whether nothing blocks the line from the hero to the target.
    static bool OnPlayerSignline(HitEntity* target, float radius);
    static bool IsVehicleStatus(HitEntity* entity);

    OrderedSet<HitEntity> enemies_;
    OrderedSet<HitEntity> players_;
    OrderedSet<HitEntity> killedEntities_;
    OrderedSet<RagdollStatus> livingRagdolls_;
    std::unordered_map<uint64_t, float> overallCallers_;   // disturber -> time of its last alarm
    std::unordered_map<int, uint64_t> callerByObject_;     // pooled object id -> disturber key
    int killExperience_ = 0;
};

} // namespace game

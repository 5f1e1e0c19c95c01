#pragma once
// The game-event router: quests and achievements hear of the hero's deaths, vehicles and levels here.
#include <memory>

#include "character/damage/damage_types.h"
#include "core/game.h"

namespace game {

class DrivableVehicle;
class HitEntity;
class Qwest;

// What a death of the hero is reported as.
struct SuicideAchievment {
    enum class DethType { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };
};

class GameEventManager : public Behaviour {
    COMPONENT(GameEventManager)
public:
    // The manager that woke last; fails with "GameEventManager is not initialized" without one.
    static GameEventManager& Instance();
    // The live manager or none, for callers that report only where there is one.
    static GameEventManager* TryInstance() { return instance_.get(); }

    // the router's events
    Event<SuicideAchievment::DethType> PlayerDead;
    Event<DrivableVehicle*> GetIntoVehicle;
    Event<DrivableVehicle*> GetOutVehicle;
    // The hero's vehicle sank below the sea level (raised once per sinking).
    Event<DrivableVehicle*> VehicleDrawing;
    Event<int> LevelReached;
    // A person or an NPC died: where, its faction, the victim and its last attacker (may be none).
    Event<Vector3, Faction, HitEntity*, HitEntity*> NpcKilled;

    // A massacre task is running: vehicle interactions are blocked meanwhile.
    bool MassacreTaskActive = false;

    // The quest whose current target is marked on the mini-map and on screen, or none.
    std::shared_ptr<Qwest> MarkedQwest;

    void PlayerDeadEvent(SuicideAchievment::DethType dethType) { PlayerDead.Invoke(dethType); }
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) { GetIntoVehicle.Invoke(vehicle); }
    void GetOutVehicleEvent(DrivableVehicle* vehicle) { GetOutVehicle.Invoke(vehicle); }
    void VehicleDrawingEvent(DrivableVehicle* vehicle) { VehicleDrawing.Invoke(vehicle); }
    // A level-up reached this level.
    void GetLevelEvent(int level) { LevelReached.Invoke(level); }
    void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) {
        NpcKilled.Invoke(position, npcFaction, victim, killer);
    }
    // Re-aims the quest arrow at the marked quest's target (after the hero enters or leaves a
    // vehicle or switches bodies). The city has no screen marks for quests yet, so there is
    // nothing to re-aim; the count lets a caller see that it asked.
    void RefreshQwestArrow() { ++qwestArrowRefreshes; }
    int qwestArrowRefreshes = 0;

    // lifecycle
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.get() == this) instance_ = nullptr;
    }

private:
    static inline Ref<GameEventManager> instance_;
};

inline GameEventManager& GameEventManager::Instance() {
    if (GameEventManager* manager = instance_.get()) return *manager;
    throw Failure("GameEventManager is not initialized");
}

} // namespace game

#pragma once
// The game-event router: quests and achievements hear of the hero's deaths, vehicles and levels here.
#include <memory>

#include "core/game.h"

namespace game {

class DrivableVehicle;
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
    Event<int> LevelReached;

    // The quest whose current target is marked on the mini-map and on screen, or none.
    std::shared_ptr<Qwest> MarkedQwest;

    void PlayerDeadEvent(SuicideAchievment::DethType dethType) { PlayerDead.Invoke(dethType); }
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) { GetIntoVehicle.Invoke(vehicle); }
    void GetOutVehicleEvent(DrivableVehicle* vehicle) { GetOutVehicle.Invoke(vehicle); }
    // A level-up reached this level.
    void GetLevelEvent(int level) { LevelReached.Invoke(level); }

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

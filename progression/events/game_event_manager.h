#pragma once
// The router of the game's events to quests and achievements. Here: the level-reached event.
#include "core/game.h"

namespace game {

class GameEventManager : public Behaviour {
    COMPONENT(GameEventManager)
public:
    GameEventManager() = default;
    // A copy has no listeners of its own.
    GameEventManager(const GameEventManager& other) : Behaviour(other) {}

    // The stored router; none when absent.
    static GameEventManager* Instance() { return instance_.get(); }

    // A level-up reached this level.
    Event<int> LevelReached;
    void GetLevelEvent(int level) { LevelReached.Invoke(level); }

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.get() == this) instance_ = nullptr;
    }

private:
    static inline Ref<GameEventManager> instance_;
};

} // namespace game

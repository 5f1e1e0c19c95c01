#pragma once
#include "core/game.h"
#include "core/utils/game_event.h"

namespace game {

// Answers a GameEvent with its Response while enabled.
class GameEventListener : public Behaviour {
    COMPONENT(GameEventListener)
public:
    // editor values
    Ref<GameEvent> Event;
    platform::Event<> Response;

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

    // called by the event
    void OnEventRaised();
};

} // namespace game

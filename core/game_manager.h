#pragma once
// The per-scene settings object. Here: the switch of the developers' debug logs.
#include "core/game.h"

namespace game {

class GameManager : public Behaviour {
    COMPONENT(GameManager)
public:
    // Gates the debug logs of the pool and of several components; nothing sets it.
    static inline bool ShowDebugs = false;
};

} // namespace game

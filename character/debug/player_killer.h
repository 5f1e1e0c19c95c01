#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD
namespace game {

// The kill key of development builds: the key (or its button) kills the current hero.
class PlayerKiller : public Behaviour {
    COMPONENT(PlayerKiller)
public:
    KeyCode KillKey = KeyCode::KeypadMinus;
    Ref<GameObject> KillButton;

    void Awake() override;
    void Update() override;
    void KillPlayer();
};

} // namespace game
#endif

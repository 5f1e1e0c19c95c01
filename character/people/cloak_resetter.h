#pragma once
// Keeps a cloth cape from whipping when its wearer appears somewhere new: each time it is
// enabled it switches the cloth off and back on after a few frames.
#include "core/game.h"

namespace game {

class CloakResetter : public Behaviour {
    COMPONENT(CloakResetter)
public:
    // editor values
    bool DebugLog = false;
    Ref<Cloth> cloak;
    int Frames = 1;

    // run-time state
    int framesToWait = 0;
    bool reseted = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace game

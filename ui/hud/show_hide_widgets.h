#pragma once
// Small show-and-hide components of the HUD: a hint picked at random, models hidden while the
// hero drives, a panel that hides itself after a delay, a loading image hidden after 2 s.
#include <vector>

#include "core/game.h"

namespace game {

class HintsHalper : public Behaviour {
    COMPONENT(HintsHalper)
public:
    std::vector<Ref<GameObject>> TipList;
    void OnEnable() override;
};

class HideMe : public Behaviour {
    COMPONENT(HideMe)
public:
    std::vector<Ref<GameObject>> Models;
    bool isHiden = false;
    void Update() override;
};

// Hides its own object timeDelay seconds of game time after each enable (5 s by default,
// whatever its name says).
class TurnOffIn10sec : public Behaviour {
    COMPONENT(TurnOffIn10sec)
public:
    float timeDelay = 5.0f;
    void OnEnable() override;
    void Update() override;

private:
    float left_ = 0.0f;
};

class loadingEnable : public Behaviour {
    COMPONENT(loadingEnable)
public:
    void Start() override;
    void Hide();
};

} // namespace game

#pragma once
// The metro: which station's entrance the hero stands at.
#include "core/game.h"

namespace game {

class Metro;

class MetroManager : public Behaviour {
    COMPONENT(MetroManager)
public:
    // The manager that woke, else the one in the scene; none when the scene has no metro.
    static MetroManager* Instance();

    // The entrance the hero was last seen at.
    Ref<Metro> CurrentMetro;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<MetroManager> instance_;
};

} // namespace game

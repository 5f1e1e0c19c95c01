#pragma once
#include <vector>

#include "camera_input/controls/controls_type.h"
#include "core/game.h"

namespace game {

// The per-scene settings of the game scene.
class GameManager : public Behaviour {
    COMPONENT(GameManager)
public:
    // The manager that woke first, else the first one found in the scene; none without one.
    static GameManager* Instance();

    // Gates the debug logs of the pool and of several components; nothing sets it.
    static inline bool ShowDebugs = false;

    // editor values
    bool IsTransformersGame = false;   // read by NPC death drops
    std::vector<ControlsType> TransformationTypes;

    // lifecycle
    void Awake() override;

private:
    static inline Ref<GameManager> instance;
};

} // namespace game

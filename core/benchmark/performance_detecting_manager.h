#pragma once
#include "core/game.h"

namespace game {

class MenuPanelManager;

// In the menu scene: sends a first run (no stored "PerformanceDetected") to the benchmark
// scene through the LoadSceneController on its own object, hiding the menu's first panel.
class PerformanceDetectingManager : public Behaviour {
    COMPONENT(PerformanceDetectingManager)
public:
    // editor values
    Ref<game::MenuPanelManager> MenuPanelManager;

    // lifecycle
    void Start() override;
};

} // namespace game

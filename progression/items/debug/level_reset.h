#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD
namespace game {

// A button that restarts the current level: pressed, it loads the active scene again by its
// name, asynchronously.
class LevelReset : public Behaviour, public IPointerClickHandler {
    COMPONENT(LevelReset)
public:
    void OnPointerClick(PointerEventData& eventData) override;
    // Loads the active scene again (what a press does).
    void ResetLevel();
};

} // namespace game
#endif

#pragma once
#include "core/game.h"

namespace game {

// Opens and closes the panels of a canvas, one at a time.
class MenuPanelManager : public Behaviour {
    COMPONENT(MenuPanelManager)
public:
    // editor values
    Ref<Animator> FirstOpen;   // the panel opened first
};

} // namespace game

#pragma once
// A button that wipes every preference, settings included.
#include "core/game.h"

namespace game {

class ClearPrefsButton : public Behaviour {
    COMPONENT(ClearPrefsButton)
public:
    ClearPrefsButton() = default;
    ClearPrefsButton(const ClearPrefsButton&) = default;
    // Out of line, so that using the class links its table of methods called by name.
    ~ClearPrefsButton() override;

    // called by name (the button's click)
    void Click();
};

} // namespace game

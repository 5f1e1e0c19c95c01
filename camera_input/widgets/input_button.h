#pragma once
#include <string>

#include "core/game.h"

namespace game {

// Clicks the interface button on its object when the named virtual button goes down.
class InputButton : public Behaviour {
    COMPONENT(InputButton)
public:
    std::string InputButtonName;
    Ref<Button> button;

    void Update() override;
};

} // namespace game

#pragma once
// Switches the cloth of a piece of clothing on when the hero wears it; clothes on other
// characters keep their cloth off.
#include "core/game.h"

namespace game {

class TieInit : public Behaviour {
    COMPONENT(TieInit)
public:
    void Start() override;
};

} // namespace game

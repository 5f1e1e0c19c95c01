#pragma once
#include "core/game.h"

namespace game {

// An empty component: a marker the editor places on objects that group others.
class Namespace : public Behaviour {
    COMPONENT(Namespace)
};

} // namespace game

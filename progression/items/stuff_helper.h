#pragma once
// The equipment display of a hero model: the places where a hat and a back item are shown.
// They are hidden while the hero sits in a vehicle and shown again when he gets out.
#include "core/game.h"

namespace game {

class StuffHelper : public Behaviour {
    COMPONENT(StuffHelper)
public:
    // editor values
    Ref<GameObject> HatPlaceholder;
    Ref<GameObject> BackPlaceholder;
};

} // namespace game

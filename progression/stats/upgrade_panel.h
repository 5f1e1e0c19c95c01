#pragma once
// The pages of the upgrade screen and the on/off backgrounds of each page's tab.
#include <string>

#include "core/game.h"

namespace game {

enum class PanelsList { none = -1, MeleeWeapon = 0, RangeWeapon = 1, Fly = 2, Personage = 3, Car = 4, Defence = 5, Special = 6 };

class UpgradePanel {
public:
    std::string name;
    PanelsList type = PanelsList::none;
    Ref<GameObject> OnState;
    Ref<GameObject> OffState;
};

} // namespace game

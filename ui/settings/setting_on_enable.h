#pragma once
// Put on the settings label and the quest panel: each time they are shown they run the ad
// layer's panel check, which shows nothing in this build.
#include "core/game.h"

namespace game {

class SettingOnEnable : public Behaviour {
    COMPONENT(SettingOnEnable)
public:
    void OnEnable() override {}
};

class QuestPanalOpen : public Behaviour {
    COMPONENT(QuestPanalOpen)
public:
    void OnEnable() override {}
};

} // namespace game

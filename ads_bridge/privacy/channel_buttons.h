#pragma once
// The menu's buttons to places outside the game: the channel's game centre (its button
// returns on a day of the month other than the one it was last entered on), the host's
// page of more games and its privacy-policy page (both only in domestic builds).
#include "core/game.h"

namespace game {

class TamoScript : public Behaviour {
    COMPONENT(TamoScript)
public:
    static constexpr const char* DayKey = "tamo_gamecenter_day";

    // editor values
    Ref<GameObject> gamecenterLayer;
    Ref<GameObject> btn1;
    Ref<GameObject> btn2;

    void Start() override;
    void clickbtn();
    void open();
};

class MoreScript : public Behaviour {
    COMPONENT(MoreScript)
public:
    void Start() override;
    void clickMore();
};

class YszcScripte : public Behaviour {
    COMPONENT(YszcScripte)
public:
    void Start() override;
    void clickMore();
};

} // namespace game

#pragma once
#include <string>

#include "core/game.h"

namespace game {

// The camera package's help overlay: the H key shows the keys of the active camera mode, a
// toggle opens the mode's live tuning window, and while the camera follows a dead hero the
// box tells how to bring him back.
class HelpScreen : public Behaviour {
    COMPONENT(HelpScreen)
public:
    static constexpr int FontSize = 12;

    bool showHelp = true;
    bool liveConfiguration = false;

    void Update() override;
    void OnGUI() override;

    // The text of the help box for the active camera mode.
    static std::string HelpText();
    // Whether the camera follows a hero who is dead.
    static bool TargetIsDead();
};

} // namespace game

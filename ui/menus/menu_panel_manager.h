#pragma once
#include <string>

#include "core/game.h"

namespace game {

// Shows one full panel of a canvas at a time: opening a panel activates its object and
// sets its animator's "Open", and closes the panel that was open. A panel opened while
// another is being opened (from the first one's enable) is refused with a warning, so two
// panels are never open together.
class MenuPanelManager : public Behaviour {
    COMPONENT(MenuPanelManager)
public:
    static constexpr const char* AnimKey = "Open";

    // editor values
    Ref<Animator> FirstOpen;   // the panel opened when the canvas starts

    // lifecycle
    void Start() override;

    // Opens panel and closes the current one; nothing when panel is already current (no
    // sound, the animator untouched). A frame later logs "Panel: " + the panel's name and
    // its title (the text of its child "Title"), as the player sees it.
    void OpenPanel(Animator* panel);
    // The menu buttons' toggle: the current panel's button goes back to FirstOpen; another
    // panel opens with "Open" false.
    void SwitchPanel(Animator* panel);
    Animator* GetCurrentPanel() const { return currentPanel_.get(); }
    // Clears the saved progress and keeps the settings (a new game).
    void ResetSaves();
    // The exit goes to the ad layer, which does nothing else in this build.
    void ExitApplication() {}
    void showPanel(const std::string&) {}

private:
    void Close(Animator* panel);
    void Opened(Animator* panel);
    Routine LogOpened(Ref<Animator> panel);
    Ref<Animator> currentPanel_;
    bool opening_ = false;
};

} // namespace game

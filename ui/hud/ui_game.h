#pragma once
// The in-game HUD root: the end of a level (win and lose panels, stars, unlocking the next
// level), the three ways of pausing from the HUD, resuming, the confirmed exit to the menu,
// and the two announcements other parts save their state on (the pause panel opening,
// leaving for the menu). Nothing in the code decides when a level is won or lost: controls
// bound in the scene call Win and Loose.
#include <string>

#include "core/game.h"
#include "platform/input/key_code.h"

namespace game {

class MenuPanelManager;

class UIGame : public Behaviour {
    COMPONENT(UIGame)
public:
    UIGame() = default;
    // A copy has no listeners of its own.
    UIGame(const UIGame& other)
        : Behaviour(other), ScreenshotKey(other.ScreenshotKey), PauseKey(other.PauseKey),
          PanelManager(other.PanelManager), PausePanel(other.PausePanel), LoosePanel(other.LoosePanel),
          WinPanel(other.WinPanel), Timer(other.Timer), Score(other.Score), ProgeressBar(other.ProgeressBar),
          HpBar(other.HpBar), HDScreenshots(other.HDScreenshots) {}

    // editor values
    KeyCode ScreenshotKey = KeyCode::Keypad0;   // development builds only
    KeyCode PauseKey = KeyCode::KeypadPeriod;   // development builds only
    Ref<MenuPanelManager> PanelManager;
    Ref<Animator> PausePanel;
    Ref<Animator> LoosePanel;
    Ref<Animator> WinPanel;
    Ref<platform::Text> Timer;
    Ref<platform::Text> Score;
    Ref<Slider> ProgeressBar;
    Ref<Slider> HpBar;
    bool HDScreenshots = false;

    // Raised when the player has confirmed leaving for the menu.
    Event<> OnExitInMenu;
    // Raised each time a HUD pause starts.
    Event<> OnPausePanelOpen;

    // The stored HUD root; none when absent.
    static UIGame* Instance() { return instance_.get(); }
    // The level has been won or lost in this scene (cleared when a HUD wakes).
    static bool IsCompleted();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Ends the level once per scene: pauses, opens the win or lose panel (playing its sound),
    // shows the stars, raises the level's stored stars when beaten and unlocks the next level.
    // A second call in the same scene does nothing.
    void Complete(bool won, int starsCount);
    void Win() { Complete(true, 2); }
    void Loose() { Complete(false, 0); }

    // Shows the pause panel's map, announces the pause panel and pauses the game. The
    // control that calls it opens the panel itself.
    void Pause();
    // Pause without the map (asks the host for an interstitial).
    void PauseNoMap();
    // Pause on the quest page.
    void task();
    // Resumes the game.
    void Resume();
    // Asks "退出游戏" / "确定吗?" (pausing); on yes announces the exit, blocks for 500 ms and
    // loads the menu. Without the yes/no dialog it logs a warning and stays.
    void ExitInMenu();

    // Each does nothing when its widget is not set.
    void SetProgress(float value);
    void SetHP(float value);
    // The timer text "mm:ss.f" of a time in seconds.
    void SetTime(float seconds);
    void SetScore(int score);

private:
    void SetPauseMapActive(bool active);
    static inline Ref<UIGame> instance_;
};

// Pauses and resumes the game for a panel of its own (the daily bonus); resumes when disabled.
class PauseGame : public Behaviour {
    COMPONENT(PauseGame)
public:
    void SetGamePause();
    void SetGameUnPause();
    void OnDisable() override;
};

// The win panel's stars, in display order.
class WinnerStarsController : public Behaviour {
    COMPONENT(WinnerStarsController)
public:
    std::vector<Ref<GameObject>> Stars;
    void Awake() override;
    // Shows the first n stars (all when n is larger, none when n <= 0).
    void SetStarts(int n);
};

} // namespace game

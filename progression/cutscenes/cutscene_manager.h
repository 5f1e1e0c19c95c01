#pragma once
// Cutscenes: a cutscene is a list of frames played one after another; a frame is a set of
// steps (Cutscene components: walk the hero to a point, hold the camera, fade the panel)
// that run together. A frame ends when all its steps have ended, or as soon as its main step
// ends when the frame says so; after the last frame the caller's normal callback runs. A
// frame that outlasts its time limit, or the hero's death, ends the whole cutscene at once
// and runs the caller's forced callback instead. While a cutscene runs, the cutscene panel
// replaces the HUD.
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class CutsceneManager;
class MenuPanelManager;
class Player;
class PlayerDieManager;

// A step of a cutscene. A step plays from StartScene until EndScene; a step that ends by
// itself reports it (EndScene(true)), one ended by its frame does not.
class Cutscene : public Behaviour {
    COMPONENT(Cutscene)
public:
    // editor values
    std::string Name;
    bool IsMainAction = false;

    bool IsPlaying = false;
    Ref<CutsceneManager> mainManager;

    // Stores the manager that plays the step.
    virtual void Init(CutsceneManager* manager);
    virtual void StartScene();
    // Stops the step; with isCheck the manager is told (it may end the frame).
    virtual void EndScene(bool isCheck);
};

class CutsceneManager : public Behaviour {
    COMPONENT(CutsceneManager)
public:
    using Callback = std::function<void()>;

    struct Frame {
        std::string Name;
        std::vector<Ref<Cutscene>> Scenes;
        float Time = 10.0f;           // seconds before the frame ends the cutscene by force
        bool EndMainAction = false;   // the frame ends as soon as its main step ends
    };

    // editor values
    std::vector<Frame> Scenes;
    bool ForcedStop = false;   // not read

    // lifecycle
    void Update() override;
    void OnDestroy() override;

    // Starts the cutscene at its first frame: the cutscene panel replaces the HUD, and the
    // hero's death from now on stops it by force. `cb` runs after the last frame,
    // `forcedCallback` when a frame outlasts its time or the hero dies (either may be empty).
    // A cutscene without frames runs the normal callback at once.
    void Init(Callback cb, Callback forcedCallback);
    bool Inited() const { return init; }
    int CurrentIndex() const { return sceneIndex; }
    // Called by a step that ended by itself.
    void CheckFrame(Cutscene* scene);
    // Starts every step of the current frame and its time limit.
    void StartMove();
    // Ends the current frame (its steps still playing are ended without reporting) and
    // starts the next one; after the last frame, StopScene.
    void StopFrame();
    // The normal end: HUD back, normal callback, not running.
    void StopScene();
    // The forced end: HUD back when running, not running, the forced callback (run even when
    // the cutscene was not running), every playing step of every frame ended.
    void StopAllFrame();

    // Seconds left of the current frame.
    float TimeLeft() const { return timer; }

private:
    // The steps of frame `index` that still exist (a step destroyed in the scene is skipped).
    std::vector<Cutscene*> StepsOf(int index) const;
    bool FrameValid(int index) const { return index >= 0 && index < static_cast<int>(Scenes.size()); }
    void OnHeroDied() { StopAllFrame(); }
    void OnPlayerDied(float) { StopAllFrame(); }

    Callback callback;
    Callback fCallback;
    int sceneIndex = 0;
    bool init = false;
    Ref<Animator> prevPanel;   // not used
    Ref<Player> player;
    float timer = 0.0f;
    std::vector<EventToken> diedTokens_;   // one per start
    Ref<PlayerDieManager> deaths_;
    std::vector<EventToken> deathTokens_;  // one per start
};

// The panel shown instead of the HUD while a cutscene runs.
class CutscenePanel : public Behaviour {
    COMPONENT(CutscenePanel)
public:
    // editor values
    Ref<Animator> CutsceneAnimator;   // the cutscene panel (its image is the one steps fade)
    Ref<Animator> mainAnimator;       // the HUD panel
    Ref<MenuPanelManager> MenuManager;

    // The panel that woke, or none.
    static CutscenePanel* Instance() { return instance_.get(); }

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.get() == this) instance_ = nullptr;
    }

    void Open();
    void Close();

private:
    static inline Ref<CutscenePanel> instance_;
};

} // namespace game

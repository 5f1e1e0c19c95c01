/*
 * Plays a list of frames one at a time, with sceneIndex as the current frame and init as the
 * running flag. Init starts the first frame; a step that ends by itself reports through
 * EndScene(true) to CheckFrame, which calls StopFrame when the frame is done, and that starts the
 * next frame or ends the cutscene. A timeout or the hero's death goes to StopAllFrame instead.
 * Steps may end while they are being started, so these calls can nest, and the order in which the
 * state is changed matters.
 */
#include "progression/cutscenes/cutscene_manager.h"

#include "character/hero/player.h"
#include "character/death/player_die_manager.h"
#include "character/hero/player_manager.h"
#include "ui/menus/menu_panel_manager.h"

namespace game {

METHODS(CutsceneManager, {"StartMove", &CutsceneManager::StartMove}, {"StopFrame", &CutsceneManager::StopFrame},
        {"StopScene", &CutsceneManager::StopScene}, {"StopAllFrame", &CutsceneManager::StopAllFrame});
METHODS(CutscenePanel, {"Open", &CutscenePanel::Open}, {"Close", &CutscenePanel::Close});

// ---- steps ----

void Cutscene::Init(CutsceneManager* manager) { mainManager = manager; }

void Cutscene::StartScene() { IsPlaying = true; }

void Cutscene::EndScene(bool isCheck) {
    // Cleared before the report, so CheckFrame does not count this step as still playing.
    IsPlaying = false;
    if (!isCheck) return;
    if (CutsceneManager* manager = mainManager.get()) manager->CheckFrame(this);
}

// ---- the cutscene ----

std::vector<Cutscene*> CutsceneManager::StepsOf(int index) const {
    std::vector<Cutscene*> steps;
    // An index outside the list gives no steps, so callers can loop without a check of their own.
    if (!FrameValid(index)) return steps;
    for (const Ref<Cutscene>& step : Scenes[static_cast<std::size_t>(index)].Scenes)
        if (Cutscene* s = step.get()) steps.push_back(s);
    return steps;
}

void CutsceneManager::Init(Callback cb, Callback forcedCallback) {
    PlayerManager* players = PlayerManager::Instance();
    player = players ? players->Player.get() : nullptr;
    if (CutscenePanel* panel = CutscenePanel::Instance()) panel->Open();
    sceneIndex = 0;
    callback = std::move(cb);
    fCallback = std::move(forcedCallback);
    // Has to be set before the first frame starts: CheckFrame ignores reports while it is false,
    // and StopScene runs the callback only when it is true.
    init = true;
    Debug::Log("Cutscene \"" + gameObject()->name + "\" starts");
    if (Scenes.empty()) {
        StopScene();
        return;
    }
    StartMove();
    if (Player* hero = player.get()) diedTokens_.push_back(hero->DiedEvent.Subscribe(this, &CutsceneManager::OnHeroDied));
    // The hero's own death is announced by the death sequence, not by his entity's event.
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        // Tokens belong to the death manager that issued them, so those of a different one are
        // dropped before the reference changes.
        if (deaths_.get() != deaths) deathTokens_.clear();
        deaths_ = deaths;
        deathTokens_.push_back(deaths->PlayerDiedEvent.Subscribe(this, &CutsceneManager::OnPlayerDied));
    }
}

void CutsceneManager::StartMove() {
    if (!FrameValid(sceneIndex)) return;
    const Frame& frame = Scenes[static_cast<std::size_t>(sceneIndex)];
    timer = frame.Time;
    Debug::Log("Cutscene \"" + gameObject()->name + "\": frame \"" + frame.Name + "\"");
    // A step can end the frame inside StartScene, which moves sceneIndex on; comparing with this
    // copy reveals it.
    const int index = sceneIndex;
    for (Cutscene* step : StepsOf(index)) {
        step->Init(this);
        step->StartScene();
        // A step that ended the frame as it started leaves the rest to the next frame.
        if (sceneIndex != index || !init) break;
    }
}

void CutsceneManager::Update() {
    if (!init) return;
    // A frame with Time 10 is forced to end on the first update at which the summed deltas reach
    // 10 seconds.
    timer -= Time::deltaTime;
    if (timer <= 0.0f) {
        Debug::LogWarning("Cutscene \"" + gameObject()->name + "\": frame " + std::to_string(sceneIndex) +
                          " ran out of time");
        StopAllFrame();
    }
}

void CutsceneManager::CheckFrame(Cutscene* scene) {
    if (!init || !scene) return;
    const int index = sceneIndex;
    // When the frame allows it, the main step ends the frame even if others are still playing;
    // StopFrame ends those.
    if (scene->IsMainAction && FrameValid(index) && Scenes[static_cast<std::size_t>(index)].EndMainAction) {
        StopFrame();
        return;
    }
    for (Cutscene* step : StepsOf(index))
        if (step->IsPlaying) return;
    StopFrame();
}

void CutsceneManager::StopFrame() {
    // Ended with false, so they do not report back and end the frame a second time.
    for (Cutscene* step : StepsOf(sceneIndex))
        if (step->IsPlaying) step->EndScene(false);
    ++sceneIndex;
    if (FrameValid(sceneIndex)) {
        StartMove();
        return;
    }
    // Brings the index back into range: after 3 frames it goes from 3 to 2.
    sceneIndex = Scenes.empty() ? 0 : static_cast<int>(Scenes.size()) - 1;
    StopScene();
}

void CutsceneManager::StopScene() {
    if (init) {
        if (CutscenePanel* panel = CutscenePanel::Instance()) panel->Close();
        // Cleared before the callback, so a cutscene started from there keeps its own running
        // flag.
        init = false;
        Debug::Log("Cutscene \"" + gameObject()->name + "\" ends");
        // The callback may start another cutscene on this manager: it runs last.
        if (Callback done = callback) done();
        return;
    }
    init = false;
}

void CutsceneManager::StopAllFrame() {
    const bool wasRunning = init;
    if (wasRunning) {
        if (CutscenePanel* panel = CutscenePanel::Instance()) panel->Close();
        Debug::Log("Cutscene \"" + gameObject()->name + "\" stopped");
    }
    // Cleared before the steps are ended, so a report from any of them is ignored and no next
    // frame starts.
    init = false;
    if (Callback forced = fCallback) forced();
    // Goes through every frame, not just the current one, and ends only the steps that are
    // playing.
    for (int i = 0; i < static_cast<int>(Scenes.size()); ++i)
        for (Cutscene* step : StepsOf(i))
            if (step->IsPlaying) step->EndScene(false);
}

void CutsceneManager::OnDestroy() {
    // The hero may outlive this cutscene (a station removed from the scene).
    if (Player* hero = player.get())
        for (EventToken token : diedTokens_) hero->DiedEvent.Unsubscribe(token);
    diedTokens_.clear();
    if (PlayerDieManager* deaths = deaths_.get())
        for (EventToken token : deathTokens_) deaths->PlayerDiedEvent.Unsubscribe(token);
    deathTokens_.clear();
}

// ---- the panel ----

void CutscenePanel::Open() {
    if (MenuPanelManager* menu = MenuManager.get(); menu && CutsceneAnimator) menu->OpenPanel(CutsceneAnimator.get());
}

// Closing means opening the main panel in its place; without a menu manager or that animator
// nothing happens.
void CutscenePanel::Close() {
    if (MenuPanelManager* menu = MenuManager.get(); menu && mainAnimator) menu->OpenPanel(mainAnimator.get());
}

} // namespace game

/*
 * Runs the HUD's side of a level: waking resumes the game and clears the completion flag, the
 * pause methods stop play and announce it, and Complete ends the level and records the result. The
 * completion flag lives at file level, so it can be asked for without a HUD. Progress, health,
 * time and score are pushed in from outside through setters that skip an unset widget. The small
 * components after UIGame serve single panels: one pauses for its panel, the other lights the win
 * panel's stars.
 */
#include "ui/hud/ui_game.h"

#include <cmath>
#include <cstdio>

#include "ads_bridge/host/ad_manager.h"
#include "core/scenes/constants.h"
#include "core/scenes/m_application.h"
#include "core/updates/gameplay_utils.h"
#include "platform/audio/audio_source.h"
#include "platform/frame/reset_hooks.h"
#include "platform/host/java_bridge.h"
#include "platform/host/host_names.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud/levels_profile.h"
#include "ui/menus/menu_panel_manager.h"
#include "ui/menus/universal_yes_no_panel.h"

namespace game {

METHODS(UIGame, {"Pause", &UIGame::Pause}, {"PauseNoMap", &UIGame::PauseNoMap}, {"task", &UIGame::task},
        {"Resume", &UIGame::Resume}, {"ExitInMenu", &UIGame::ExitInMenu}, {"Win", &UIGame::Win},
        {"Loose", &UIGame::Loose});
METHODS(PauseGame, {"SetGamePause", &PauseGame::SetGamePause}, {"SetGameUnPause", &PauseGame::SetGameUnPause});

namespace {
bool isCompleted_ = false;
// The flag belongs to no object, so destroying the HUD does not clear it; the hook and Awake do.
const platform::ResetHook forgetCompletion([] { isCompleted_ = false; });

// The texts the HUD shows in Chinese whatever the build's language.
const std::pair<const char*, const char*> kFixedTexts[] = {
    {"You don't have quests", "你没有任务"}, {"Achievments", "成就"}, {"Auto aim", "自动瞄准"}, {"PLEASE WAIT", "请稍后"}};

void PlayPanelSound(Animator* panel) {
    if (auto* sound = panel->GetComponent<AudioSource>()) sound->Play();
}
} // namespace

bool UIGame::IsCompleted() { return isCompleted_; }

void UIGame::Awake() {
    // A scene entered from a paused game runs.
    GameplayUtils::ResumeGame();
    isCompleted_ = false;
    instance_ = this;
    if (Transform* banner = transform()->Find("Banner")) banner->gameObject()->SetActive(false);
    // Inactive texts are included, since panels that are still closed need the replacement too.
    // Only a text equal to the whole English string is changed.
    for (Text* text : GetComponentsInChildren<Text>(true))
        for (const auto& [english, chinese] : kFixedTexts)
            if (text->text == english) text->text = chinese;
}

void UIGame::OnDestroy() {
    // A HUD destroyed after a newer one has woken must not clear the newer one's registration.
    if (instance_.get() == this) instance_ = nullptr;
}

void UIGame::Update() {
    if constexpr (Debug::isDebugBuild) {
        if (Input::GetKeyDown(ScreenshotKey)) GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
        // The break key asks for the debugger, which a built game does not have.
    }
}

void UIGame::Complete(bool won, int starsCount) {
    if (isCompleted_) return;
    // Set before anything else happens, so a later Win or Loose, even one with the opposite
    // result, returns at the test above. The flag is set and the game paused even when the panel
    // is missing.
    isCompleted_ = true;
    GameplayUtils::PauseGame();
    MenuPanelManager* panels = PanelManager.get();
    Animator* panel = won ? WinPanel.get() : LoosePanel.get();
    if (panel) {
        if (panels) panels->OpenPanel(panel);
        else panel->gameObject()->SetActive(true);
        // Played after the panel has been opened or activated, because an audio source on an
        // inactive object does not sound.
        PlayPanelSound(panel);
    }
    Debug::Log(std::string("UIGame: level ") + std::to_string(MApplication::CurrentLevel()) +
               (won ? " won with " + std::to_string(starsCount) + " stars" : " lost"));
    if (!won) return;
    // The panel is opened before this: WinnerStarsController::Awake hides the stars, and if it ran
    // after SetStarts they would vanish again.
    if (panel)
        if (auto* stars = panel->GetComponent<WinnerStarsController>()) stars->SetStarts(starsCount);
    const int current = MApplication::CurrentLevel();
    LevelInfo info = LevelsProfile::GetLevelInfo(current);
    // The stored count only rises: with 1 stored, a win with 2 writes 2; with 3 stored, nothing is
    // written.
    if (info.StarsCount < starsCount) {
        info.StarsCount = starsCount;
        LevelsProfile::SetLevelInfo(current, info);
    }
    // Written only while the next level is still locked, because the new record carries 0 stars
    // and would erase those of a level already played.
    if (!LevelsProfile::GetLevelInfo(current + 1).IsAvailable) LevelsProfile::SetLevelInfo(current + 1, {0, true});
}

void UIGame::SetPauseMapActive(bool active) {
    GameObject* canvas = GameObject::Find("UI/Canvas");
    Transform* map = canvas ? canvas->transform()->Find("Pause/Map/MiniMap") : nullptr;
    if (map) map->gameObject()->SetActive(active);
}

void UIGame::Pause() {
    SetPauseMapActive(true);
    // Listeners save their state before play stops (the player's values, achievements).
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::PauseNoMap() {
    Pause();
    // Through the bridge, which keeps the ad mode and the gap between interstitials.
    if (ADManager* bridge = ADManager::instance()) bridge->showInsert();
    // Has to follow Pause, which switches the map on.
    SetPauseMapActive(false);
}

void UIGame::task() {
    Pause();
    SetPauseMapActive(false);
}

void UIGame::Resume() { GameplayUtils::ResumeGame(); }

void UIGame::ExitInMenu() {
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Debug::LogWarning("UIGame: no yes/no dialog; the exit to the menu is not offered");
        return;
    }
    // The answer comes later, when this HUD may be gone; the callback tests the reference before
    // using it.
    Ref<UIGame> self = this;
    dialog->DisplayOffer(
        "退出游戏", "确定吗?",
        [self] {
            if (!self) return;
            // Listeners put away what must be saved (the weapon in hand returns its cartridge).
            self->OnExitInMenu.Invoke();
            Clock::SleepMilliseconds(500);
            SceneManager::LoadScene(Constants::SceneName(Constants::Scenes::Menu));
        },
        nullptr, false, true);
}

void UIGame::SetProgress(float value) {
    if (Slider* bar = ProgeressBar.get()) bar->set_value(value);
}

void UIGame::SetHP(float value) {
    if (Slider* bar = HpBar.get()) bar->set_value(value);
}

void UIGame::SetTime(float seconds) {
    Text* text = Timer.get();
    if (!text) return;
    // NaN, infinite and negative times are shown as 00:00.0.
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    // Cut to tenths, not rounded: 75.38 s gives 753, so 753 / 600 = 1 minute, 75 % 60 = 15 seconds
    // and a last digit of 3, "01:15.3". At 3600 s the text starts again from zero.
    const int tenths = static_cast<int>(seconds * 10.0f) % 36000;   // the text holds mm:ss.f
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    text->text = buffer;
}

void UIGame::SetScore(int score) {
    if (Text* text = Score.get()) text->text = std::to_string(score);
}

void PauseGame::SetGamePause() {
    if (!GameplayUtils::OnPause()) GameplayUtils::PauseGame();
}

void PauseGame::SetGameUnPause() {
    if (GameplayUtils::OnPause()) GameplayUtils::ResumeGame();
}

// A panel that is closed without its resume control being used would otherwise leave the game
// paused. SetGameUnPause does nothing if play is already running.
void PauseGame::OnDisable() { SetGameUnPause(); }

void WinnerStarsController::Awake() {
    for (auto& star : Stars)
        if (star) star->SetActive(false);
}

void WinnerStarsController::SetStarts(int n) {
    // Stars past n are switched off as well, so a second call with a smaller n corrects the
    // display.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < n);
}

} // namespace game

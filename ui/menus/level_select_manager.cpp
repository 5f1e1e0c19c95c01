/*
 * Builds the level buttons from the saved level data and carries a choice through to the scene
 * load. Each button gets a callback to the manager, which records the level, shows the loading
 * panel and schedules LoadLevel.
 */
#include "ui/menus/level_select_manager.h"

#include "core/scenes/constants.h"
#include "core/scenes/game_manager.h"
#include "core/scenes/m_application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/menus/menu_panel_manager.h"

namespace game {

METHODS(LevelButtonController, {"SelectLevel", &LevelButtonController::SelectLevel});
// SelectLevel invokes LoadLevel by this string, so the two must stay the same.
METHODS(LevelSelectManager, {"LoadLevel", &LevelSelectManager::LoadLevel});

void LevelButtonController::Init(LevelSelected levelSelected, const LevelInfo& levelInfo, int level) {
    selected_ = std::move(levelSelected);
    info_ = levelInfo;
    level_ = level;
    if (levelInfo.IsAvailable) {
        // With a StarsCount of 2 and three star objects, indices 0 and 1 are shown and 2 is
        // hidden. On an unavailable level the stars stay as the template has them.
        for (std::size_t i = 0; i < Stars.size(); ++i)
            if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < levelInfo.StarsCount);
    } else if (Button) {
        Button->set_interactable(false);
    }
    if (LevelText) LevelText->text = std::to_string(level);
}

void LevelButtonController::SelectLevel() {
    if (!info_.IsAvailable) {
        Debug::LogWarning("LevelButtonController: level " + std::to_string(level_) + " is not available");
        return;
    }
    if (selected_) selected_(level_);
}

void LevelSelectManager::Awake() {
    // Level 1 is unlocked in the profile before the loop reads it, so its button is built as
    // available. The profile is written only when that changes something.
    LevelInfo first = LevelsProfile::GetLevelInfo(1);
    if (!first.IsAvailable) {
        first.IsAvailable = true;
        LevelsProfile::SetLevelInfo(1, first);
    }
    LevelButtonController* sample = LevelButtonTemplate.get();
    if (!sample) return;
    // The callbacks hold a Ref and test it, so a click does nothing once the manager is gone.
    Ref<LevelSelectManager> self = this;
    for (int level = 1; level <= LevelsCount; ++level) {
        GameObject* copy = Instantiate(sample->gameObject(), transform());
        copy->transform()->set_localScale(Vector3::one);
        auto* button = copy->GetComponent<LevelButtonController>();
        button->Init(
            [self](int chosen) {
                if (self) self->SelectLevel(chosen);
            },
            LevelsProfile::GetLevelInfo(level), level);
        copy->SetActive(true);
        buttons_.push_back(button);
    }
}

void LevelSelectManager::SelectLevel(int level) {
    if (GameManager::ShowDebugs) Debug::Log("Selected level = " + std::to_string(level));
    // Stored before the load is scheduled, so the choice is in place when the scene changes.
    MApplication::set_CurrentLevel(level);
    // The class needs its game:: prefix here because the member of the same name hides it.
    if (game::MenuPanelManager* panels = MenuPanelManager.get(); panels && LoadingPanel) panels->OpenPanel(LoadingPanel.get());
    // The ad layer's full-screen ad shows nothing in this build.
    Invoke("LoadLevel", 0.5f);
}

void LevelSelectManager::LoadLevel() { SceneManager::LoadScene(Constants::SceneName(Constants::Scenes::Game)); }

} // namespace game

/*
 * Start leaves the menu alone when the stored flag is true; a missing flag counts as false and so
 * as a first run. In that case the first panel is hidden and cleared before the benchmark scene is
 * loaded.
 */
#include "core/benchmark/performance_detecting_manager.h"

#include "core/saved_data/base_profile.h"
#include "core/scenes/load_scene_controller.h"
#include "core/quality/system_settings_list.h"
#include "ui/menus/menu_panel_manager.h"

namespace game {

void PerformanceDetectingManager::Start() {
    if (BaseProfile::ResolveValue<bool>(std::string(game::ToString(SystemSettingsList::PerformanceDetected)), false)) return;
    if (game::MenuPanelManager* panels = MenuPanelManager.get()) {
        // The menu opens no panel on its way to the benchmark.
        if (panels->FirstOpen) panels->FirstOpen->gameObject()->SetActive(false);
        panels->FirstOpen = nullptr;
    }
    if (auto* loader = GetComponent<LoadSceneController>()) loader->Load();
}

} // namespace game

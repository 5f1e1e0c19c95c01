#include "ui/debug/icon_manager.h"

#if CITY_DEV_BUILD
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
std::vector<std::shared_ptr<Texture2D>> labels;
std::vector<std::shared_ptr<Texture2D>> icons;
const platform::ResetHook forgetTables([] {
    labels.clear();
    icons.clear();
});
} // namespace

const std::vector<std::shared_ptr<Texture2D>>& IconManager::labelIcons() {
    if (labels.empty()) labels.resize(8);
    return labels;
}

const std::vector<std::shared_ptr<Texture2D>>& IconManager::largeIcons() {
    if (icons.empty()) icons.resize(16);
    return icons;
}

// The scene view is the editor's: in the game these only make the tables.
void IconManager::SetIcon(GameObject*, LabelIcon) { labelIcons(); }
void IconManager::SetIcon(GameObject*, Icon) { largeIcons(); }
void IconManager::RemoveIcon(GameObject*) {}

} // namespace game

#endif

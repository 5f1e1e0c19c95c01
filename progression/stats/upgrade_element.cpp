/*
 * Connects one stat's button to the upgrade screen: the bar is filled from the saved points, while
 * spending and page switching are passed to the UpgradeManager with this element or its panel.
 * Without a manager those presses do nothing.
 */
#include "progression/stats/upgrade_element.h"

#include "progression/stats/stats_manager.h"
#include "progression/stats/upgrade_manager.h"

namespace game {

METHODS(UpgradeElement, {"Upgrade", &UpgradeElement::Upgrade}, {"SwitchButton", &UpgradeElement::SwitchButton},
        {"UpdateButtonImage", &UpgradeElement::UpdateButtonImage});

void UpgradeElement::Start() {
    if (progressBar) progressBar->set_value(static_cast<float>(StatsManager::GetStat(stat)));
}

void UpgradeElement::OnEnable() { UpdateButtonImage(); }

void UpgradeElement::Upgrade() {
    if (UpgradeManager* manager = UpgradeManager::Instance()) manager->Upgrade(this);
}

void UpgradeElement::SwitchButton() {
    if (UpgradeManager* manager = UpgradeManager::Instance()) manager->SwitchBackground(panel);
}

void UpgradeElement::UpdateButtonImage() {
    if (!ButtonImage) return;
    UpgradeManager* manager = UpgradeManager::Instance();
    // Looks at the level only, so a bright button can still be refused for lack of upgrade points.
    const bool open = !manager || manager->EnoughLevelForStatUping(this);
    ButtonImage->color = open ? Color::white : Color(1, 1, 1, 0.3f);
}

} // namespace game

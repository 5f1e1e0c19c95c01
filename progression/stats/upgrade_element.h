#pragma once
// One stat's button on the upgrade screen, with its progress bar of spent points.
#include "core/game.h"
#include "progression/stats/stats_list.h"
#include "progression/stats/upgrade_panel.h"

namespace game {

class UpgradeElement : public Behaviour {
    COMPONENT(UpgradeElement)
public:
    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::none;
    Ref<Image> ButtonImage;
    Ref<Slider> progressBar;

    void Start() override;
    void OnEnable() override;

    // editor-bound buttons
    void Upgrade();
    void SwitchButton();
    void UpdateButtonImage();
};

} // namespace game

#pragma once
// The upgrade screen: spends upgrade points on the hero's stats, at most five points a stat,
// each point from the level the level table gives it.
#include <vector>

#include "core/game.h"
#include "progression/stats/upgrade_panel.h"

namespace game {

class UpgradeElement;

class UpgradeManager : public Behaviour {
    COMPONENT(UpgradeManager)
public:
    std::vector<UpgradePanel> Panels;
    std::vector<int> LevelPerStatLevel;   // the level a stat's next point needs, by points spent

    // The stored manager, else the one found in the scene (stored); none when absent.
    static UpgradeManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Upgrade(UpgradeElement* element);
    void UpgradeStat(UpgradeElement* element) { Upgrade(element); }
    bool EnoughLevelForStatUping(const UpgradeElement* element) const;
    void SwitchBackground(PanelsList panel);

    // The texts under every panel's state objects, with their labels in Chinese.
    void TranslateTexts();

private:
    static inline Ref<UpgradeManager> instance_;
};

} // namespace game

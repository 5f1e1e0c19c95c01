#pragma once
// A health bar over a world object: hidden at full health and at none, otherwise its fill is
// scaled to the share of health left, its text says that share out of 100, and it turns to
// face the camera.
#include <vector>

#include "progression/stats/character_stat_display.h"

namespace game {

class WorldStatBar : public CharacterStatDisplay {
    COMPONENT(WorldStatBar)
public:
    static constexpr const char* ofHundredString = "/100";

    // editor values (defaults found when it wakes)
    Ref<Transform> CamTrf;              // the main camera's
    Ref<Transform> SpriteFrontTrf;      // the bar's fill
    Ref<platform::Text> TextMesh;       // the first text among its children
    std::vector<Ref<GameObject>> Children;   // its direct children

    float percentage = 0.0f;

    void Awake() override;
    void UpdateDisplayValue() override;
    void OnChanged(float) override {}

    bool Shown() const { return shown_; }

private:
    void SetShown(bool shown);
    bool shown_ = true;
};

// A stat line of the shop's item info: its icon, name in capitals and signed value.
class StatView : public Behaviour {
    COMPONENT(StatView)
public:
    Ref<Image> m_Icon;
    Ref<platform::Text> m_NameStat;
    Ref<platform::Text> m_Value;

    void SetIcon(std::shared_ptr<Sprite> sprite);
    void SetNameStat(const std::string& name);
    // Above 0 "+x.xx" in black, below 0 "-x.xx" in red, 0 "0.00" in white.
    void SetValue(float value);
};

// Bound to a button of the upgrade screen: the hero (and the vehicle he drives) take the
// player's stats again.
class StatsRefrash : public Behaviour {
    COMPONENT(StatsRefrash)
public:
    void RefreshStats();
};

} // namespace game

#pragma once
#include "core/game.h"
#include "core/quality/quality_manager.h"

namespace game {

// A settings button choosing one quality level; shows its on or off state object by
// whether its level is the stored one.
class QualityButton : public Behaviour {
    COMPONENT(QualityButton)
public:
    // editor values
    bool ApplyNow = false;
    QualityLvls QualityLvl = QualityLvls::Low;
    Ref<GameObject> OnStateObject;
    Ref<GameObject> OffStateObject;

    // bound to the button's click in the editor
    void SetQualityLvl();

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshState();
    EventToken qualityToken_ = 0;
};

} // namespace game

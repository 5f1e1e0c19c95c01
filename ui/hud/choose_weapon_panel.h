#pragma once
// The HUD's weapon-choice panel: opening it pauses the game (never while the hero sits in a
// vehicle), closing it resumes.
#include "core/game.h"

namespace game {

class ChooseWeaponPanel : public Behaviour {
    COMPONENT(ChooseWeaponPanel)
public:
    // editor values: the panel shown and hidden (the component's own object when unset)
    Ref<GameObject> Panel;

    void Awake() override;

    void OpenPanel();
    void ClosePanel();

private:
    GameObject* PanelObject();
};

} // namespace game

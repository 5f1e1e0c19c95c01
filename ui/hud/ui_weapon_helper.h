#pragma once
// A slot button of the HUD's weapon-choice panel: it shows the weapon in the hero's slot of
// its index and, when clicked, puts that weapon in the hero's hand and closes the panel.
#include <memory>

#include "core/game.h"

namespace game {

class WeaponSlot;

class UIWeaponHelper : public Behaviour {
    COMPONENT(UIWeaponHelper)
public:
    // editor values
    int RelatedSlotIndex = 0;
    Ref<platform::Button> Button;       // the own button when unset
    Ref<Image> ButtonIcon;              // the own image when unset
    Ref<Image> WeaponIcon;
    std::shared_ptr<Sprite> EmptySlotIcon;
    Ref<GameObject> WaterMark;

    // The hero's weapon set slot of that index; none without a hero or such a slot.
    WeaponSlot* RelatedSlot() const;
    // The slot has an unlocking item that is not bought.
    bool SlotIsLocked() const;

    // lifecycle
    void Start() override;
    void OnEnable() override;

    // called by the button
    void OnClick();
    void UpdateImage();

private:
    void LinkOwnParts();
};

} // namespace game

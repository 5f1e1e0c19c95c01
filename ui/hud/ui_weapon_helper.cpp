/*
 * Ties one button to one slot of the hero's weapon set by index. The slot is looked up again on
 * each use through PlayerManager, so nothing here holds a slot pointer that could go stale.
 * UpdateImage turns the slot's state into one of three looks: weapon, empty but for sale, or empty
 * and disabled. OnClick follows the same lock test and either offers the purchase or equips the
 * slot and lets play go on.
 */
#include "ui/hud/ui_weapon_helper.h"

#include "character/hero/player_manager.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "core/updates/gameplay_utils.h"
#include "ui/shop/weapon_dialog_panel.h"
#include "ui/shop/shop_manager.h"

namespace game {

METHODS(UIWeaponHelper, {"OnClick", &UIWeaponHelper::OnClick}, {"UpdateImage", &UIWeaponHelper::UpdateImage});

namespace {

WeaponController* HeroHolder() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->WeaponController.get() : nullptr;
}

} // namespace

WeaponSlot* UIWeaponHelper::RelatedSlot() const {
    WeaponController* holder = HeroHolder();
    return holder ? holder->WeaponSet.Slot(RelatedSlotIndex) : nullptr;
}

bool UIWeaponHelper::SlotIsLocked() const {
    WeaponSlot* slot = RelatedSlot();
    // A slot without an unlocking item is never locked, and neither is a missing slot.
    return slot && slot->BuyToUnlock && !ShopManager::BoughtAlredy(slot->BuyToUnlock.get());
}

void UIWeaponHelper::LinkOwnParts() {
    if (!Button) Button = GetComponent<platform::Button>();
    if (!ButtonIcon) ButtonIcon = GetComponent<Image>();
}

void UIWeaponHelper::Start() { LinkOwnParts(); }

void UIWeaponHelper::OnEnable() { UpdateImage(); }

void UIWeaponHelper::UpdateImage() {
    // OnEnable comes before Start, so the first refresh cannot rely on Start having linked the
    // button.
    LinkOwnParts();
    WeaponSlot* slot = RelatedSlot();
    Weapon* weapon = slot ? slot->WeaponInstance.get() : nullptr;
    // Before the slot has a live weapon, its prefab supplies the picture.
    if (!weapon && slot && slot->WeaponPrefab) weapon = slot->WeaponPrefab.get();
    const bool locked = SlotIsLocked();
    // A weapon outranks the lock: the button stays clickable whatever SlotIsLocked says, though
    // OnClick still makes the purchase offer first.
    if (weapon) {
        if (Button) Button->set_interactable(true);
        if (WeaponIcon) WeaponIcon->sprite = weapon->image;
        if (WaterMark) WaterMark->SetActive(false);
        return;
    }
    // An empty slot can only be clicked to buy it.
    if (Button) Button->set_interactable(locked);
    if (WeaponIcon) WeaponIcon->sprite = EmptySlotIcon;
    if (WaterMark) WaterMark->SetActive(true);
}

void UIWeaponHelper::OnClick() {
    WeaponController* holder = HeroHolder();
    if (!holder || !RelatedSlot()) {
        Debug::LogWarning("UIWeaponHelper: the hero has no weapon slot " + std::to_string(RelatedSlotIndex));
        return;
    }
    if (SlotIsLocked()) {
        // The offer to buy the slot; once bought the button shows the slot as free.
        Ref<UIWeaponHelper> self = this;
        WeaponDialogPanel::BuyWeaponSlot(RelatedSlot()->BuyToUnlock.get(), [self] {
            if (self) self->UpdateImage();
        });
        return;
    }
    holder->ChooseSlot(RelatedSlotIndex);
    if (WeaponManager* effects = WeaponManager::Instance()) {
        effects->CloseWeaponPanel();
    } else {
        // With no WeaponManager there is no panel to close through it, so the game is resumed
        // directly.
        GameplayUtils::ResumeGame();
    }
}

} // namespace game

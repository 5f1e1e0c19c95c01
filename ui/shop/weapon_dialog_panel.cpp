/*
 * Runs the slot dialogs of the shop. UpdatePanel asks the concrete panel, button by button,
 * whether the slot takes the current item and what picture it shows, and passes the answers to the
 * button. A click comes back through the button's OnClick to the panel, which either equips the
 * item through StuffManager and closes the dialog, or offers to buy the slot. The BuyFirst flag on
 * the button links the two halves: the weapon panel sets it during a refresh, and the picture, the
 * watermark and the next click depend on it.
 */
#include "ui/shop/weapon_dialog_panel.h"

#include <string>

#include "character/abilities/player_ability_manager.h"
#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/items/game_item.h"
#include "progression/items/game_item_ability.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/stuff_manager.h"
#include "ui/menus/universal_yes_no_panel.h"
#include "ui/shop/shop_manager.h"

namespace game {

// The derived classes name the base class's handler in their own tables; the click still reaches
// the right panel through the virtual ProceedSlot and BuySlot.
METHODS(DialogSlotHelper, {"OnClick", &DialogSlotHelper::OnClick});
METHODS(DialogWeaponSlotHelper, {"OnClick", &DialogSlotHelper::OnClick});
METHODS(DialogSuperpowerSlotHelper, {"OnClick", &DialogSlotHelper::OnClick});
METHODS(DialogSkinSlotHelper, {"OnClick", &DialogSlotHelper::OnClick});
METHODS(ShopDialogPanel, {"Deinit", &ShopDialogPanel::Deinit});
METHODS(WeaponDialogPanel, {"Deinit", &ShopDialogPanel::Deinit});
METHODS(SuperPowerDialogPanel, {"Deinit", &ShopDialogPanel::Deinit});
METHODS(SkinDialogPanel, {"Deinit", &ShopDialogPanel::Deinit});

namespace {

void HideDialog() {
    if (ShopManager* shop = ShopManager::Instance()) shop->CloseDialogPanel();
}

} // namespace

// ---- the panel and its slot buttons ----

void ShopDialogPanel::UpdatePanel(GameItem* item) {
    if (item) currItem = item;
    // The loop runs over a copy, so a change to DialogHelpers during a refresh cannot invalidate
    // it.
    const std::vector<Ref<DialogSlotHelper>> buttons = DialogHelpers;
    for (const Ref<DialogSlotHelper>& button : buttons) {
        if (!button) continue;
        // CheckAvailable has to run before GetImage: for weapons it also updates BuyFirst, which
        // GetImage reads to choose between the lock and the weapon picture.
        const bool available = CheckAvailable(button.get(), currItem.get());
        std::shared_ptr<Sprite> sprite = GetImage(button.get());
        const bool highlighted = CheckHighlighted(button.get(), currItem.get());
        button->UpdateSlot(available, std::move(sprite), highlighted);
    }
}

void ShopDialogPanel::Deinit() { HideDialog(); }

void DialogSlotHelper::LinkOwnParts() {
    // Parts set in the editor are kept. UpdateSlot calls this as well as Start, because a panel
    // may refresh a button before its Start has run.
    if (!Button) Button = GetComponent<platform::Button>();
    if (!ButtonIcon) ButtonIcon = GetComponent<Image>();
}

void DialogSlotHelper::OnClick() {
    if (!DialogPanel) return;
    // BuyFirst dates from the last refresh, so the panel must be refreshed after an unlock before
    // a click equips instead of offering the slot again.
    if (BuyFirst) DialogPanel->BuySlot(this);
    else DialogPanel->ProceedSlot(this);
}

void DialogSlotHelper::UpdateSlot(bool IsAvailable, std::shared_ptr<Sprite> sprite, bool highlighted) {
    LinkOwnParts();
    if (Button) Button->set_interactable(IsAvailable);
    if (ButtonIcon) {
        ButtonIcon->color = IsAvailable ? AvailavleColor : NotAvailavleColor;
        // The highlight overrides both availability colours, so even a disabled button can show
        // it.
        if (highlighted) ButtonIcon->color = HighlightedColor;
    }
    if (ItemIcon) {
        ItemIcon->sprite = sprite;
        ItemIcon->gameObject()->SetActive(sprite != nullptr);
    }
    // A locked slot does have a sprite, the lock, so testing the sprite alone would hide its
    // watermark.
    if (WaterMark) WaterMark->SetActive(!sprite || BuyFirst);
}

WeaponSlot* DialogWeaponSlotHelper::RelatedSlot() const {
    WeaponController* holder = StuffManager::HeroWeaponController();
    // Looked up on each call rather than stored, so it follows the current hero's controller;
    // callers must handle null.
    return holder ? holder->WeaponSet.Slot(SlotIndex) : nullptr;
}

// ---- weapons ----

bool WeaponDialogPanel::CheckAvailable(DialogSlotHelper* button, GameItem* item) {
    auto* slotButton = dynamic_cast<DialogWeaponSlotHelper*>(button);
    auto* weaponItem = dynamic_cast<GameItemWeapon*>(item);
    if (!slotButton || !weaponItem || !weaponItem->Weapon) return false;
    WeaponSlot* slot = slotButton->RelatedSlot();
    if (!slot) return false;
    // A slot with no unlocking item is never locked; one with such an item is locked until the
    // bought-items record holds it.
    slotButton->BuyFirst = slot->BuyToUnlock && !ShopManager::BoughtAlredy(slot->BuyToUnlock.get());
    // The lock does not count here: a locked slot of a fitting type stays pressable, since
    // pressing it is how the player buys it. A Universal slot takes a weapon of any type.
    return slot->WeaponSlotType == WeaponController::GetTargetSlot(weaponItem->Weapon.get()) ||
           slot->WeaponSlotType == WeaponSlotTypes::Universal;
}

std::shared_ptr<Sprite> WeaponDialogPanel::GetImage(DialogSlotHelper* button) {
    auto* slotButton = dynamic_cast<DialogWeaponSlotHelper*>(button);
    if (!slotButton) return nullptr;
    if (slotButton->BuyFirst) {
        ShopManager* shop = ShopManager::Instance();
        return shop ? shop->ShopIcons.LockedSlotSprite : nullptr;
    }
    WeaponSlot* slot = slotButton->RelatedSlot();
    if (!slot) return nullptr;
    // The live weapon wins over the prefab, which stands in while the slot has no instance.
    Weapon* weapon = slot->WeaponInstance ? slot->WeaponInstance.get() : slot->WeaponPrefab.get();
    return weapon ? weapon->image : nullptr;
}

void WeaponDialogPanel::ProceedSlot(DialogSlotHelper* button) {
    auto* slotButton = dynamic_cast<DialogWeaponSlotHelper*>(button);
    auto* weaponItem = dynamic_cast<GameItemWeapon*>(currItem.get());
    if (!slotButton || !weaponItem) return;
    if (StuffManager* stuff = StuffManager::Instance()) stuff->EquipWeapon(weaponItem, slotButton->SlotIndex, false);
    Debug::Log("WeaponDialogPanel: " + weaponItem->ShopVariables.Name + " in weapon slot " +
               std::to_string(slotButton->SlotIndex));
    // Equipping changes what the shop's equip button should show, so the info is refreshed before
    // the dialog closes.
    if (ShopManager* shop = ShopManager::Instance()) shop->UpdateInfo();
    HideDialog();
}

void WeaponDialogPanel::BuySlot(DialogSlotHelper* button) {
    auto* slotButton = dynamic_cast<DialogWeaponSlotHelper*>(button);
    WeaponSlot* slot = slotButton ? slotButton->RelatedSlot() : nullptr;
    if (!slot || !slot->BuyToUnlock) return;
    // No follow-up action: the callback already refreshes the dialog, and the player then presses
    // the unlocked slot to equip.
    BuyWeaponSlot(slot->BuyToUnlock.get(), nullptr);
}

void WeaponDialogPanel::BuyWeaponSlot(GameItem* item, std::function<void()> additionalAction) {
    if (!item) return;
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Debug::LogWarning("WeaponDialogPanel: no yes/no dialog; the offer to buy " + item->ShopVariables.Name +
                          " is not shown");
        return;
    }
    // Either obstacle alone disables yes: a level requirement or ownership limit, or too little of
    // the item's currency.
    const bool disableYes = !ShopManager::ItemAvailableForBuy(item) || !ShopManager::EnoughMoneyToBuyItem(item);
    const std::string message = "你确定购买 " + item->ShopVariables.Name + " 花费 " +
                                std::to_string(item->ShopVariables.price) + " 宝石?";
    // The callback runs later, when the player answers, so it holds a Ref it can test for a
    // vanished item instead of the raw pointer.
    Ref<GameItem> bought = item;
    dialog->DisplayOffer(
        "购买槽?", message,
        [bought, additionalAction] {
            if (!bought) return;   // the catalogue went away while the dialog was shown
            ShopManager::Buy(bought.get());
            // Refreshing with no item keeps the panel's current one and recomputes BuyFirst, so a
            // slot just bought loses its lock.
            if (ShopManager* shop = ShopManager::Instance()) shop->UpdateDialogPanel();
            if (additionalAction) additionalAction();
        },
        nullptr, disableYes, true);
}

// ---- abilities ----

bool SuperPowerDialogPanel::CheckAvailable(DialogSlotHelper* button, GameItem* item) {
    auto* slotButton = dynamic_cast<DialogSuperpowerSlotHelper*>(button);
    auto* ability = dynamic_cast<GameItemAbility*>(item);
    // Active abilities fit only active slots and passive ones only passive slots.
    return slotButton && ability && slotButton->Active == ability->IsActive;
}

std::shared_ptr<Sprite> SuperPowerDialogPanel::GetImage(DialogSlotHelper* button) {
    auto* slotButton = dynamic_cast<DialogSuperpowerSlotHelper*>(button);
    // A negative index is refused before the cast, which would turn it into a huge unsigned
    // number.
    if (!slotButton || slotButton->SlotIndex < 0) return nullptr;
    const size_t index = static_cast<size_t>(slotButton->SlotIndex);
    GameItemAbility* ability = nullptr;
    // The ability lists may be shorter than the row of buttons: with two active abilities, index 2
    // finds nothing and the slot is drawn empty.
    if (slotButton->Active && index < PlayerAbilityManager::ActiveAbilities.size())
        ability = PlayerAbilityManager::ActiveAbilities[index].get();
    else if (!slotButton->Active && index < PlayerAbilityManager::PasiveAbilities.size())
        ability = PlayerAbilityManager::PasiveAbilities[index].get();
    return ability ? ability->ShopVariables.ItemIcon : nullptr;
}

void SuperPowerDialogPanel::ProceedSlot(DialogSlotHelper* button) {
    auto* slotButton = dynamic_cast<DialogSuperpowerSlotHelper*>(button);
    auto* ability = dynamic_cast<GameItemAbility*>(currItem.get());
    if (!slotButton || !ability) return;
    if (StuffManager* stuff = StuffManager::Instance()) stuff->EquipAbility(ability, slotButton->SlotIndex);
    Debug::Log("SuperPowerDialogPanel: " + ability->ShopVariables.Name + " in " +
               (slotButton->Active ? "active" : "passive") + " slot " + std::to_string(slotButton->SlotIndex));
    if (ShopManager* shop = ShopManager::Instance()) shop->UpdateInfo();
    HideDialog();
}

// ---- clothes ----

std::shared_ptr<Sprite> SkinDialogPanel::GetImage(DialogSlotHelper* button) {
    auto* slotButton = dynamic_cast<DialogSkinSlotHelper*>(button);
    if (!slotButton) return nullptr;
    // Only the picture comes from here; this panel's CheckAvailable always answers false, so its
    // buttons show what is worn but cannot be pressed.
    GameItem* worn = StuffManager::ItemInSkinSlot(slotButton->SlotType);
    return worn ? worn->ShopVariables.ItemIcon : nullptr;
}

} // namespace game

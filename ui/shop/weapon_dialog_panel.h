#pragma once
// The shop's slot dialogs: a panel of slot buttons for a weapon (the hero's weapon slots), an
// ability (active and passive ability slots) or clothes (the skin slots), each button showing
// what its slot holds. Pressing a free slot puts the item there; a locked weapon slot first
// offers its unlocking item for gems in the yes/no dialog, an offer the HUD's weapon-choice
// buttons share.
#include <functional>
#include <memory>
#include <vector>

#include "core/game.h"
#include "progression/items/item_enums.h"

namespace game {

class GameItem;
class DialogSlotHelper;
class WeaponSlot;

class ShopDialogPanel : public Behaviour {
    COMPONENT(ShopDialogPanel)
public:
    // editor values
    std::vector<ItemsTypes> DialogPanelTypes;   // the item kinds the panel is for
    std::vector<Ref<DialogSlotHelper>> DialogHelpers;
    Ref<GameItem> currItem;

    // Refreshes every slot button for the item (none: the item shown before).
    void UpdatePanel(GameItem* item);
    void UpdatePanel() { UpdatePanel(nullptr); }
    // Hides the shop's open dialog.
    void Deinit();

    virtual void ProceedSlot(DialogSlotHelper* button) { (void)button; }
    virtual void BuySlot(DialogSlotHelper* button) { (void)button; }
    virtual bool CheckAvailable(DialogSlotHelper* button, GameItem* item) {
        (void)button;
        (void)item;
        return true;
    }
    virtual bool CheckHighlighted(DialogSlotHelper* button, GameItem* item) {
        (void)button;
        (void)item;
        return false;
    }
    virtual std::shared_ptr<Sprite> GetImage(DialogSlotHelper* button) {
        (void)button;
        return nullptr;
    }
};

class DialogSlotHelper : public Behaviour {
    COMPONENT(DialogSlotHelper)
public:
    // editor values
    Ref<ShopDialogPanel> DialogPanel;
    int32_t SlotIndex = 0;
    Ref<platform::Button> Button;   // the own button when unset
    Ref<Image> ButtonIcon;          // the own image when unset
    Ref<Image> ItemIcon;
    Ref<GameObject> WaterMark;
    Color AvailavleColor = Color::white;
    Color NotAvailavleColor = Color(0.5f, 0.5f, 0.5f, 1);
    Color HighlightedColor = Color(1, 0.9f, 0.4f, 1);
    bool BuyFirst = false;

    void Start() override { LinkOwnParts(); }
    // Bound to the button.
    void OnClick();
    virtual void UpdateSlot(bool IsAvailable, std::shared_ptr<Sprite> sprite, bool highlighted);

protected:
    void LinkOwnParts();
};

class DialogWeaponSlotHelper : public DialogSlotHelper {
    COMPONENT(DialogWeaponSlotHelper)
public:
    // The hero's weapon set slot of SlotIndex; none without it.
    WeaponSlot* RelatedSlot() const;
};

class DialogSuperpowerSlotHelper : public DialogSlotHelper {
    COMPONENT(DialogSuperpowerSlotHelper)
public:
    bool Active = true;   // an active-ability slot, else passive
};

class DialogSkinSlotHelper : public DialogSlotHelper {
    COMPONENT(DialogSkinSlotHelper)
public:
    SkinSlot SlotType = SkinSlot::Head;
};

class WeaponDialogPanel : public ShopDialogPanel {
    COMPONENT(WeaponDialogPanel)
public:
    void ProceedSlot(DialogSlotHelper* button) override;
    void BuySlot(DialogSlotHelper* button) override;
    bool CheckAvailable(DialogSlotHelper* button, GameItem* item) override;
    std::shared_ptr<Sprite> GetImage(DialogSlotHelper* button) override;

    // Asks in the yes/no dialog (pausing) whether to buy `item`; the yes button is disabled when
    // it cannot be bought or afforded. On yes the item is bought, the open dialog refreshed,
    // then additionalAction runs.
    static void BuyWeaponSlot(GameItem* item, std::function<void()> additionalAction);
};

class SuperPowerDialogPanel : public ShopDialogPanel {
    COMPONENT(SuperPowerDialogPanel)
public:
    void ProceedSlot(DialogSlotHelper* button) override;
    bool CheckAvailable(DialogSlotHelper* button, GameItem* item) override;
    std::shared_ptr<Sprite> GetImage(DialogSlotHelper* button) override;
};

class SkinDialogPanel : public ShopDialogPanel {
    COMPONENT(SkinDialogPanel)
public:
    bool CheckAvailable(DialogSlotHelper* button, GameItem* item) override {
        (void)button;
        (void)item;
        return false;
    }
    std::shared_ptr<Sprite> GetImage(DialogSlotHelper* button) override;
};

} // namespace game

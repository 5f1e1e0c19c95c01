#pragma once
// The information panel beside the shop's item list: the selected item's name, description and
// level and VIP requirements, and per kind its weapon bars and ammunition row, its ammunition
// stock, its power-up timers or the stat bonuses of a costume or accessory. An item out of the
// player's reach shows a blocked overlay with the level it needs and, for a VIP requirement,
// the VIP bonus item that lifts it. After every display a fixed table puts the shop's known
// English texts into Chinese.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/items/item_enums.h"

namespace game {

class GameItem;
class ShopCategory;
class ShopItem;
class StatIconList;
class StatView;

class ShopInfoPanel : public Behaviour {
    COMPONENT(ShopInfoPanel)
public:
    // editor values
    ItemsTypes Type = ItemsTypes::None;   // the item kind the panel serves
    Ref<Text> ItemName, LvlRequirement, VipRequirement, Description;

    // The common part: name, description, requirements coloured by whether they are met.
    virtual void ShowInfo(GameItem* incItem);
};

class ShopInfoPanelWeapons : public ShopInfoPanel {
    COMPONENT(ShopInfoPanelWeapons)
public:
    Ref<Slider> DamageSlider, AttackSpeedSlider;
    Ref<Text> DefenceIgnorenceText, DamageTypeText;
    Ref<GameObject> AmmoTypeContainer;
    Ref<Text> AmmoTypeText;
    Ref<Image> AmmoTypeImage;
    Ref<ShopCategory> ammoCategory;
    Ref<ShopItem> ammoShopItem;

    void ShowInfo(GameItem* incItem) override;
    // Bound to the ammunition row: selects the ammunition of the weapon shown.
    void JumpToAmmoBuying();
};

class ShopInfoPanelAmmo : public ShopInfoPanel {
    COMPONENT(ShopInfoPanelAmmo)
public:
    Ref<Text> AmmoTypeText, CurrAmmoAmountText;
    void ShowInfo(GameItem* incItem) override;
};

class ShopInfoPanelPowerUp : public ShopInfoPanel {
    COMPONENT(ShopInfoPanelPowerUp)
public:
    Ref<Slider> RemainingTimeSlider, RemainingCooldownSlider;
    void ShowInfo(GameItem* incItem) override;
};

class ShopInfoPanelSkin : public ShopInfoPanel {
    COMPONENT(ShopInfoPanelSkin)
public:
    Ref<StatView> m_StatViewPrefab;
    Ref<RectTransform> m_StatViewHolder;
    std::shared_ptr<StatIconList> m_StatDefenitions;
    void ShowInfo(GameItem* incItem) override;

protected:
    void ShowStats(GameItem* incItem);
};

class ShopInfoPanelCloth : public ShopInfoPanelSkin {
    COMPONENT(ShopInfoPanelCloth)
public:
    void ShowInfo(GameItem* incItem) override;
};

class ShopInfoPanelManager : public Behaviour {
    COMPONENT(ShopInfoPanelManager)
public:
    // editor values
    Ref<ShopInfoPanel> DefaultInfoPanelPrefab;
    std::vector<Ref<ShopInfoPanel>> InfoPanelsPrefabs;
    Color ReqSatisfiedColor = Color(1, 1, 1, 1);
    Color ReqNotSatisfiedColor = Color(1, 0, 0, 1);
    Ref<GameObject> BlockedItemPanel;
    Ref<Image> VIPImage;
    Ref<Text> LvlText;

    Ref<GameObject> currPanelGO;
    Ref<ShopInfoPanel> currInfoPanel;
    Ref<ShopCategory> currentItemCategory;
    Ref<ShopItem> currentShopItem;
    bool inited = false;

    static ShopInfoPanelManager* Instance();
    void OnDestroy() override;

    // Once: shows the default panel.
    void Init();
    // isAvailable: the item is bought already.
    void ShowItemInfo(GameItem* item, bool isAvailable);
    ShopInfoPanel* GetPanelByType(ItemsTypes neededType) const;
    void ShowBlockedItemPanel(GameItem* item, bool isAvailable);
    // Bound to the overlay: selects the VIP bonus item that lifts the block.
    void JumpToVIP();
    // The text replacement over the shop's active texts.
    void testtext();

    // The Chinese text of an English shop text by the replacement table (first matching row);
    // the text itself when no row matches.
    static std::string Translate(const std::string& text);

private:
    static inline Ref<ShopInfoPanelManager> instance_;
};

} // namespace game

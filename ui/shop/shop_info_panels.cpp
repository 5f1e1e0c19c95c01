/*
 * Fills the shop's detail view for the selected item. ShowItemInfo switches to the panel for the
 * item's type, lets it write its texts and bars, updates the notice for blocked items, and finally
 * translates the visible texts. The panels write some labels in English on purpose of that last
 * step, which looks them up in a table, so label and table row must change together. The lookups
 * for ammo and VIP items leave a category and a button behind, which the jump methods use later.
 */
#include "ui/shop/shop_info_panels.h"

#include <cstdio>
#include <string_view>

#include "character/damage/damage_types.h"
#include "combat/weapons/weapon.h"
#include "progression/items/game_item.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/game_item_skin.h"
#include "progression/items/game_item_weapon.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/powerups/game_item_power_up.h"
#include "progression/stats/stat_icon.h"
#include "ui/hud/world_stat_bar.h"
#include "ui/shop/shop_elements.h"
#include "ui/shop/shop_manager.h"

namespace game {

METHODS(ShopInfoPanelManager, {"JumpToVIP", &ShopInfoPanelManager::JumpToVIP});
METHODS(ShopInfoPanelWeapons, {"JumpToAmmoBuying", &ShopInfoPanelWeapons::JumpToAmmoBuying});

namespace {

// One row of the replacement table: its English keys (or a prefix) and the Chinese text.
struct Row {
    // Views are enough because the keys and values are string literals, which live as long as the
    // program.
    std::vector<std::string_view> keys;
    std::string_view value;
    bool prefix = false;
};

// The rows in table order: the first matching row wins, the prefix rows at their places.
const std::vector<Row>& Table() {
    // An exact row must stand before a prefix row that also covers it. The full "Twice better WIP"
    // text with its second line is matched by its own row first; other endings fall to the prefix
    // row after it. No value is the key of a different row, so translating a text twice changes
    // nothing more.
    static const std::vector<Row> rows = {
        {{"Crowbar"}, "撬棍"},
        {{"Damage"}, "伤害"},
        {{"Attack Speed"}, "攻击速度"},
        {{"伤害类型: MeleeHit"}, "伤害类型: 近战攻击"},
        {{"A simple crowbar. Cheap and effective."}, "一根简单的撬棍。便宜又有效。"},
        {{"Axe"}, "斧头"},
        {{"Heavy damage melee weapon."}, "高伤害的近战武器。"},
        {{"Bat"}, "球棒"},
        {{"Baseball bat. Strike!"}, "棒球棒。好球!"},
        {{"Baton", "Police baton."}, "警棍"},
        {{"Golfclub"}, "高尔夫球杆"},
        {{"Hatchet"}, "短斧"},
        {{"Butterfly"}, "蝴蝶刀"},
        {{"Glock"}, "格洛克"},
        {{"伤害类型: Bullet"}, "伤害类型: 子弹"},
        {{"Magnum"}, "马格南"},
        {{"Desert Eagle"}, "沙漠之鹰"},
        {{"Blaster"}, "爆能枪"},
        {{"Energy pistol\n Pew-pew", "Energy pistol\nPew - pew"}, "能量手枪"},
        {{"Battery"}, "电池"},
        {{"UZI"}, "乌兹"},
        {{"mm9"}, "9毫米子弹"},
        {{"AK-74"}, "AK-74"},
        {{"The most common weapon of freedon fighters. Best damage but strong scatter.",
          "The most common weapon of freedom fighters.Best damage but strong scatter."},
         "自由战士最常用的武器.最佳的性价比."},
        {{"NATO556mm"}, "北约5.56子弹"},
        {{"M4A1"}, "M4A1"},
        {{"PKM"}, "PKM机枪"},
        {{"mm762"}, "7.62毫米子弹"},
        {{"Laser rifle"}, "激光步枪"},
        {{"Shotgun"}, "霰弹枪"},
        {{"Rednecks love this weapon."}, "乡巴佬最爱这把武器。"},
        {{"cal12"}, "12毫米子弹"},
        {{"SPAS"}, "SPAS霰弹枪"},
        {{"Launcher"}, "榴弹发射器"},
        {{"Grenade"}, "手榴弹"},
        {{"RPG"}, "火箭筒"},
        {{"Rocket"}, "火箭弹"},
        {{"Minigun"}, "加特林"},
        {{"伤害类型: Energy"}, "伤害类型: 能量"},
        {{"Railgun"}, "电磁炮"},
        {{"HVBattery"}, "高压电池"},
        {{"HEALTH"}, "生命"},
        {{"STAMINA"}, "耐力"},
        {{"RUN SPEED"}, "奔跑速度"},
        {{"BULLET DEFENCE"}, "子弹防御"},
        {{"JUMP HEIGHT"}, "跳跃高度"},
        {{"Hawaii Costume"}, "夏威夷服装"},
        {{"Sun is shining"}, "阳光灿烂,天气宜人.", true},
        {{"1LevelVIP"}, "会员1级"},
        {{"2LevelVIP"}, "会员2级"},
        {{"Twice better WIP\nIncrease experience and moneyincome by 20%"}, "两次提高会员,增加经验和收入20%"},
        {{"Twice better WIP"}, "两次提高会员,增加经验和收入20%", true},
        {{"3LevelVIP"}, "会员3级"},
        {{"4LevelVIP"}, "会员4级"},
        {{"5LevelVIP"}, "会员5级"},
        {{"Money!"}, "金钱!"},
        {{"AmmoType: mm9"}, "子弹类型: 9毫米"},
        {{"AmmoType: Magnum357"}, "弹药类型:3.57榴弹"},
        {{"MELEE DEFENCE"}, "近战防御"},
        {{"EXPLOTION DEFENCE"}, "爆炸防御"},
        {{"FLYING", "在制品质量提高一倍 \n经验和收入提高20%"}, "飞行"},
        {{"AmmoType: NATO556mm"}, "弹药型号：北约556毫米"},
        {{"AmmoType: mm762"}, "型号：mm762"},
        {{"AmmoType: cal12"}, "弹药类型：cal12"},
        {{"AmmoType: HVBattery"}, "电池类型：高压电池"},
        {{"AmmoType: Battery"}, "类型：电池"},
        {{"AmmoType: Grenade"}, "弹药类型：手榴弹"},
        {{"AmmoType: Rocket"}, "弹药类型：火箭弹"},
        {{"Tank"}, "坦克"},
        {{"EXPLOSION DAMAGE"}, "爆炸伤害"},
        {{"Look at my \reye"}, "看我的眼睛"},
        {{"Look at my"}, "看我的眼睛", true},
        {{"伤害类型: Explosion"}, "伤害类型: 爆炸"},
        {{"The most common weapon of freedom fighters"}, "自由战士最常见的武器。最好的伤害，但强大的分散。", true},
    };
    return rows;
}

// The names are parts of table keys: "MeleeHit" behind the weapon panel's label forms the key that
// Translate replaces. A type whose label has no row, such as Water, keeps its English name on
// screen.
std::string DamageTypeName(DamageType type) {
    switch (type) {
        case DamageType::Instant: return "Instant";
        case DamageType::MeleeHit: return "MeleeHit";
        case DamageType::Bullet: return "Bullet";
        case DamageType::Explosion: return "Explosion";
        case DamageType::Water: return "Water";
        case DamageType::Collision: return "Collision";
        case DamageType::Energy: return "Energy";
    }
    // Reached by a value outside the enumerators, which then shows as its number.
    return std::to_string(static_cast<int>(type));
}

std::string FloatText(float value) {
    char buffer[32];
    // Seven significant digits hide float noise and trailing zeros: 0.15 as a float times 100 is
    // slightly above 15 and prints as "15". The longest results, with sign and exponent, fit well
    // within 32 characters.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

// The two colours are kept on the manager, so without one the text keeps the colour it has.
void Colour(const Ref<Text>& text, bool satisfied) {
    ShopInfoPanelManager* manager = ShopInfoPanelManager::Instance();
    if (!text || !manager) return;
    text->color = satisfied ? manager->ReqSatisfiedColor : manager->ReqNotSatisfiedColor;
}

void SetSlider(const Ref<Slider>& slider, float maxValue, float value) {
    if (!slider) return;
    // The range is set before the value, so the value meets the new item's limits and not those
    // left by the item shown before.
    slider->set_minValue(0.0f);
    slider->set_maxValue(maxValue);
    slider->set_value(value);
}

} // namespace

// ---- the panels ----

void ShopInfoPanel::ShowInfo(GameItem* incItem) {
    if (!incItem) return;
    const GameItem::ShopVariablesData& shop = incItem->ShopVariables;
    if (ItemName) ItemName->text = shop.Name;
    if (Description) Description->text = shop.Description;
    if (LvlRequirement) LvlRequirement->text = std::to_string(shop.playerLvl);
    // A level equal to the requirement satisfies it, which agrees with the strict comparisons in
    // ShowBlockedItemPanel.
    Colour(LvlRequirement, PlayerInfoManager::Level() >= shop.playerLvl);
    if (VipRequirement) VipRequirement->text = std::to_string(shop.VipLvl);
    Colour(VipRequirement, PlayerInfoManager::VipLevel() >= shop.VipLvl);
}

// The common fields are filled first, so an item that is no weapon still shows its name,
// description and requirements before the warning ends the method.
void ShopInfoPanelWeapons::ShowInfo(GameItem* incItem) {
    ShopInfoPanel::ShowInfo(incItem);
    auto* weaponItem = dynamic_cast<GameItemWeapon*>(incItem);
    if (!weaponItem || !weaponItem->Weapon) {
        Debug::LogWarning("Пытался показать инфо оружия для неизвестного типа предмета.");
        return;
    }
    const Weapon& w = *weaponItem->Weapon;
    const float maxDamage = GameItemWeapon::maxDamage;
    // Damage above the shared maximum shows as a full bar: with a maximum of 100, a weapon of 120
    // is shown as 100.
    SetSlider(DamageSlider, maxDamage, w.Damage >= maxDamage ? maxDamage : w.Damage);
    // The bar shows attacks per unit of time, so a shorter delay fills more of it. With a least
    // delay of 0.1 the bar ends at 10, and a weapon with a delay of 0.5 stands at 2, a fifth of
    // the way.
    const float minDelay = GameItemWeapon::minAttackDelay;
    // A delay of 0 (never set) would make the bar endless: it shows empty instead.
    SetSlider(AttackSpeedSlider, minDelay > 0.0f ? 1.0f / minDelay : 0.0f, w.AttackDelay > 0.0f ? 1.0f / w.AttackDelay : 0.0f);
    if (DefenceIgnorenceText) DefenceIgnorenceText->text = "防御穿透: " + FloatText(w.DefenceIgnorence * 100.0f) + "%";
    if (DamageTypeText) DamageTypeText->text = "伤害类型: " + DamageTypeName(w.WeaponDamageType);
    const bool hasAmmo = w.AmmoType != AmmoTypes::None;
    if (AmmoTypeContainer) AmmoTypeContainer->SetActive(hasAmmo);
    if (!hasAmmo) return;
    if (AmmoTypeText) AmmoTypeText->text = std::string(game::ToString(w.AmmoType));
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    // Both start as null, so when the lookup finds nothing to put in them the jump to the ammo has
    // no target and does nothing.
    ShopCategory* category = nullptr;
    ShopItem* button = nullptr;
    GameItemAmmo* ammo = shop->GetShopItemByType<GameItemAmmo>(ItemsTypes::PatronContainer, {w.AmmoType}, category, button);
    ammoCategory = category;
    ammoShopItem = button;
    if (ammo && AmmoTypeImage) AmmoTypeImage->sprite = ammo->ShopVariables.ItemIcon;
}

// Uses the category and button remembered by ShowInfo, and needs both: the category is opened
// first, then the ammo in it is selected.
void ShopInfoPanelWeapons::JumpToAmmoBuying() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !ammoCategory || !ammoShopItem) return;
    shop->ChangeCategory(ammoCategory.get());
    shop->SelectItem(ammoShopItem.get());
}

void ShopInfoPanelAmmo::ShowInfo(GameItem* incItem) {
    ShopInfoPanel::ShowInfo(incItem);
    auto* ammo = dynamic_cast<GameItemAmmo*>(incItem);
    if (!ammo) {
        Debug::LogWarning("Пытался показать инфо о патронах для неизвестного типа предмета.");
        return;
    }
    // The English label is part of the table keys, as in "AmmoType: mm9". Translate replaces label
    // and name together, so a changed label would match no row.
    if (AmmoTypeText) AmmoTypeText->text = "AmmoType: " + std::string(game::ToString(ammo->AmmoType));
    if (CurrAmmoAmountText)
        CurrAmmoAmountText->text = "当前量: " + std::to_string(ShopManager::GetBIValue(ammo->ID, ammo->ShopVariables.gemPrice));
}

void ShopInfoPanelPowerUp::ShowInfo(GameItem* incItem) {
    ShopInfoPanel::ShowInfo(incItem);
    auto* powerUp = dynamic_cast<GameItemPowerUp*>(incItem);
    if (!powerUp) {
        Debug::LogWarning("Пытался показать инфо PowerUp'а для неизвестного типа предмета.");
        return;
    }
    const int owned = ShopManager::GetBIValue(powerUp->ID, powerUp->ShopVariables.gemPrice);
    // The bar spans the time of all owned pieces: a duration of 600 with 3 owned ends at 1800. The
    // product is made in 64 bits, since 86400 times 30000 already exceeds an int.
    SetSlider(RemainingTimeSlider, static_cast<float>(static_cast<int64_t>(powerUp->Duration) * owned),
              static_cast<float>(powerUp->RemainingDuration));
    SetSlider(RemainingCooldownSlider, static_cast<float>(powerUp->Cooldawn), static_cast<float>(powerUp->RemainingCooldawn));
}

void ShopInfoPanelSkin::ShowStats(GameItem* incItem) {
    ShopInfoPanel::ShowInfo(incItem);
    auto* skin = dynamic_cast<GameItemSkin*>(incItem);
    if (!skin) {
        Debug::LogWarning("Пытался показать инфо о скине для неизвестного типа предмета.");
        return;
    }
    if (!m_StatViewHolder) return;
    // Rows of the previous item are removed from the last to the first, so a removal cannot shift
    // those still to come. Each is switched off as well, which hides it at once and makes testtext
    // pass over it even if its destruction comes later.
    for (int i = m_StatViewHolder->childCount() - 1; i >= 0; --i) {
        GameObject* child = m_StatViewHolder->GetChild(i)->gameObject();
        child->SetActive(false);
        Destroy(child);
    }
    // The old rows are gone by now, so a panel without a prefab shows no stats instead of those of
    // another item.
    if (!m_StatViewPrefab) return;
    for (const StatAttribute& attribute : skin->StatAttributes) {
        StatView* view = Instantiate(m_StatViewPrefab.get(), m_StatViewHolder.get());
        // The copy is switched on explicitly, so the prefab itself may be kept inactive.
        view->gameObject()->SetActive(true);
        // Without the definitions object a default StatIcon is used, and the row still shows its
        // value.
        const StatIcon definition = m_StatDefenitions ? m_StatDefenitions->GetDefinition(attribute.StatType()) : StatIcon{};
        view->SetIcon(definition.Icon());
        view->SetNameStat(definition.ShowedName());
        view->SetValue(attribute.GetStatValue());
    }
}

void ShopInfoPanelSkin::ShowInfo(GameItem* incItem) { ShowStats(incItem); }
void ShopInfoPanelCloth::ShowInfo(GameItem* incItem) { ShowStats(incItem); }

// ---- the manager ----

ShopInfoPanelManager* ShopInfoPanelManager::Instance() {
    // The scene is searched while no instance is known; the result is kept until OnDestroy clears
    // it.
    if (!instance_) instance_ = FindObjectOfType<ShopInfoPanelManager>(true);
    return instance_.get();
}

void ShopInfoPanelManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void ShopInfoPanelManager::Init() {
    if (inited) return;
    instance_ = this;
    // The default panel becomes the current one here, so that ShowItemInfo has something to switch
    // off when the first item needs another panel.
    currInfoPanel = DefaultInfoPanelPrefab;
    currPanelGO = DefaultInfoPanelPrefab ? DefaultInfoPanelPrefab->gameObject() : nullptr;
    if (currPanelGO) currPanelGO->SetActive(true);
    inited = true;
}

ShopInfoPanel* ShopInfoPanelManager::GetPanelByType(ItemsTypes neededType) const {
    for (const Ref<ShopInfoPanel>& panel : InfoPanelsPrefabs)
        if (panel && panel->Type == neededType) return panel.get();
    // The first panel of the type wins; a type without one gets the default panel, which can be
    // null.
    return DefaultInfoPanelPrefab.get();
}

void ShopInfoPanelManager::ShowItemInfo(GameItem* item, bool isAvailable) {
    if (!item) return;
    // Items of the same type reuse the open panel. A type served by the default panel under a
    // different Type comes through here each time, switching that panel off and on again.
    if (!currInfoPanel || item->Type != currInfoPanel->Type) {
        // The old panel is hidden before its pointer is overwritten; afterwards nothing here would
        // refer to it.
        if (currPanelGO) currPanelGO->SetActive(false);
        currInfoPanel = GetPanelByType(item->Type);
        currPanelGO = currInfoPanel ? currInfoPanel->gameObject() : nullptr;
        if (currPanelGO) currPanelGO->SetActive(true);
    }
    if (currInfoPanel) currInfoPanel->ShowInfo(item);
    ShowBlockedItemPanel(item, isAvailable);
    // Translation comes last because it skips inactive objects and replaces finished texts: the
    // panels must be switched and filled by then.
    testtext();
}

void ShopInfoPanelManager::ShowBlockedItemPanel(GameItem* item, bool isAvailable) {
    if (!item) return;
    if (isAvailable) {
        if (BlockedItemPanel) BlockedItemPanel->SetActive(false);
        return;
    }
    const GameItem::ShopVariablesData& shop = item->ShopVariables;
    // With a required VIP level of 2 and a player at 1 the item is blocked, and the lookup below
    // asks for the VIP bonus of level 2.
    const bool vipBlocked = shop.VipLvl > PlayerInfoManager::VipLevel();
    bool vipShown = false;
    if (vipBlocked) {
        ShopCategory* category = nullptr;
        ShopItem* button = nullptr;
        if (ShopManager* manager = ShopManager::Instance())
            manager->GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, {BonusTypes::VIP, shop.VipLvl}, category, button);
        currentItemCategory = category;
        currentShopItem = button;
        // Without a VIP item of that level there is no picture to show.
        if (button && button->Icon && VIPImage) {
            VIPImage->sprite = button->Icon->sprite;
            vipShown = true;
        }
    }
    // Hidden unless a picture was found just now, so the picture of an earlier item cannot remain.
    if (VIPImage) VIPImage->gameObject()->SetActive(vipShown);
    if (LvlText) LvlText->text = std::to_string(shop.playerLvl);
    // An unavailable item that meets both levels hides the notice, since neither level is what
    // blocks it.
    if (BlockedItemPanel) BlockedItemPanel->SetActive(vipBlocked || shop.playerLvl > PlayerInfoManager::Level());
}

// The targets come from the latest item that ShowBlockedItemPanel found blocked by its VIP level;
// without both of them nothing happens.
void ShopInfoPanelManager::JumpToVIP() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !currentItemCategory || !currentShopItem) return;
    shop->ChangeCategory(currentItemCategory.get());
    shop->SelectItem(currentShopItem.get());
}

std::string ShopInfoPanelManager::Translate(const std::string& text) {
    for (const Row& row : Table()) {
        for (std::string_view key : row.keys) {
            // An exact key must equal the whole text, including case and line breaks. A prefix key
            // needs just the beginning, so "Sun is shining today" matches "Sun is shining"; a text
            // shorter than the key gives a shorter piece and fails.
            const bool match = row.prefix ? std::string_view(text).substr(0, key.size()) == key : text == key;
            if (match) return std::string(row.value);
        }
    }
    return text;
}

void ShopInfoPanelManager::testtext() {
    if (!LvlText) return;
    // LvlText serves as the way into the hierarchy: from it the climb reaches the topmost object,
    // so the texts of the whole tree are translated, not just those of the info panel.
    Transform* root = LvlText->transform();
    while (root->parent()) root = root->parent();
    if (!root->gameObject()->activeInHierarchy()) return;
    // Active objects only, in hierarchy order; an inactive object's subtree is skipped.
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // The root is known to be active in the hierarchy and children are added from active
        // parents, so the object's own flag is enough here.
        if (!t->gameObject()->activeSelf()) continue;
        if (auto* text = t->GetComponent<Text>()) text->text = Translate(text->text);
        // Children are pushed in reverse because the stack returns the last one first, which makes
        // the first child the next one visited.
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
}

} // namespace game

/*
 * Binds HUD elements to player values. The base class subscribes to the type named by GetInfoType,
 * reads the current value into InfoValue and calls Display; later changes take the same path
 * through OnChangeValue. Derived classes supply the type and the drawing, while the upgrade button
 * subscribes by itself and switches its whole object.
 */
#include "ui/hud/player_info_displays.h"

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/level_manager.h"

namespace game {

void PlayerInfoDisplayBase::Awake() {
    if (PlayerInfoManager* values = PlayerInfoManager::Instance()) {
        // The player's values outlive no scene of theirs; a display destroyed before them
        // is skipped through its reference.
        Ref<PlayerInfoDisplayBase> self = this;
        // GetInfoType is read here once, so a display stays subscribed to the type it had at wake.
        values->AddOnValueChangedEvent(GetInfoType(), [self](int value) {
            if (self) self->OnChangeValue(value);
        });
        InfoValue = values->GetInfoValue(GetInfoType());
    } else {
        Debug::LogWarning(std::string(ClassName()) + ": no PlayerInfoManager; the display shows 0");
    }
    Display();
}

void PlayerInfoDisplayBase::OnChangeValue(int newValue) {
    InfoValue = newValue;
    Display();
}

void PlayerIntInfoDisplay::Display() {
    if (Text* text = TextLink.get()) text->text = BeforeText + std::to_string(InfoValue);
}

// 250 points against a threshold of 400 read "250/400"; without a level manager or with a
// threshold of 0 the text ends at the slash, "250/".
void PlayerExperienceDisplay::Display() {
    const LevelManager* levels = LevelManager::Instance();
    const int threshold = levels ? levels->ExpForNextLevel : 0;
    if (Text* text = TextLink.get())
        text->text = std::to_string(InfoValue) + "/" + (threshold != 0 ? std::to_string(threshold) : std::string());
    if (Slider* slider = SliderLink.get()) {
        // The maximum goes first, so that the new value is set against the new threshold and not
        // the previous one.
        slider->set_maxValue(static_cast<float>(threshold));
        slider->set_value(static_cast<float>(InfoValue));
    }
}

// Searches the whole catalogue and returns the first match in the order of Items. The cast gives
// null for entries of other classes, which are skipped.
GameItemBonus* PlayerVipLevelDisplay::VipBonusItem(int level) {
    ItemsManager* catalogue = ItemsManager::Instance();
    if (!catalogue) return nullptr;
    const std::vector<std::any> parametrs = {BonusTypes::VIP, level};
    for (const auto& [id, entry] : catalogue->Items) {
        auto* bonus = dynamic_cast<GameItemBonus*>(entry.get());
        if (bonus && bonus->Type == ItemsTypes::Bonus && bonus->SameParametrWithOther(parametrs)) return bonus;
    }
    return nullptr;
}

void PlayerVipLevelDisplay::Display() {
    // No VIP level: the badge stays as authored.
    if (InfoValue <= 0) return;
    Image* image = ImageLink.get();
    if (!image) return;
    GameItemBonus* bonus = VipBonusItem(InfoValue);
    if (!bonus) {
        Debug::LogWarning("PlayerVipLevelDisplay: no VIP bonus item of level " + std::to_string(InfoValue) +
                          " in the catalogue; the badge keeps its image");
        return;
    }
    image->sprite = bonus->ShopVariables.ItemIcon;
    Debug::Log("HUD: VIP level " + std::to_string(InfoValue) + " badge");
}

// Sets the state from the current points before subscribing. Changes arrive as events, not through
// Update, so the button can come back after it has deactivated its own object.
void LevelUpedButton::Awake() {
    Show(PlayerInfoManager::UpgradePoints());
    if (PlayerInfoManager* values = PlayerInfoManager::Instance()) {
        Ref<LevelUpedButton> self = this;
        values->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, [self](int points) {
            if (self) self->Show(points);
        });
    }
}

void LevelUpedButton::Show(int points) {
    const bool show = points > 0;
    // Acts only when visibility changes: going from 0 to 2 points shows and logs, 2 to 1 does
    // nothing, 1 to 0 hides.
    if (gameObject()->activeSelf() == show) return;
    gameObject()->SetActive(show);
    if (show) {
        announced_ = true;
        Debug::Log("HUD: level up, " + std::to_string(points) + " upgrade points");
    } else if (announced_) {
        // The points announced are spent (the authored button hidden at wake is not news).
        announced_ = false;
        Debug::Log("HUD: the upgrade points are spent");
    }
}

} // namespace game

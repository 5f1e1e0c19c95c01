/*
 * Pays a reward in independent parts: money or gems, experience, an item and faction relations. A
 * missing manager costs just the part that needs it, and the rest is still paid. VipPart affects
 * the log text alone; the amounts handed to the managers are the plain ones. GiveReward keeps no
 * record of having paid, so each call pays again.
 */
#include "progression/quests/universal_reward.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/weapons/weapon.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/level_manager.h"
#include "ui/hud/in_game_log_manager.h"
#include "ui/shop/shop_manager.h"

namespace game {

namespace {

void LogMessage(MessageType type, const std::string& text) {
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(type, text);
}

bool HeroIsTransformer() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    return hero && hero->IsTransformer;
}

// The caller adds in 64 bits and the result is cut to the int range here: 2147483600 + 100 becomes
// 2147483647 and does not overflow.
int Clamped(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

GameItem* ItemOf(int id) {
    ItemsManager* items = ItemsManager::Instance();
    return items ? items->GetItem(id) : nullptr;
}

} // namespace

std::string UniversalReward::VipPart(std::int64_t amount, PlayerInfoType kind) {
    const int vip = PlayerInfoManager::VipLevel();
    if (vip <= 0) return {};
    // Without a manager the multiplier is the VIP level times the fixed multiplier for that kind.
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    const float multiplier = info ? info->GetVipMult(kind)
                                  : static_cast<float>(vip) * static_cast<float>(kind == PlayerInfoType::Money
                                                                                    ? PlayerInfoManager::MoneyVipMultipler
                                                                                    : PlayerInfoManager::ExpVipMultipler);
    // The multiplier is a percentage: 250 at 10 gives 25 and reads " + 25", while 250 at 5 gives "
    // + 12.5".
    const float bonus = static_cast<float>(amount) * multiplier / 100.0f;
    char buffer[32];
    // Whole bonuses print without a decimal point. The 1e9 limit keeps the cast in range; a larger
    // bonus takes the other format, so 2000000000 reads "2e+09".
    if (bonus == std::floor(bonus) && std::fabs(bonus) < 1e9f) std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(bonus));
    else std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(bonus));
    return std::string(" + ") + buffer;
}

bool UniversalReward::IsHaveReward() const {
    // An item id counts only when it resolves to an item, the same test GiveReward uses before
    // giving one.
    return MoneyReward >= 1 || ExperienceReward >= 1 || ItemOf(ItemRewardID) != nullptr || !RelationRewards.empty();
}

void UniversalReward::GiveReward() const {
    const bool transformer = HeroIsTransformer();
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (MoneyReward > 0) {
        const std::string text = std::to_string(MoneyReward) + (RewardInGems ? std::string() : VipPart(MoneyReward, PlayerInfoType::Money));
        // The kind decides how the message is logged and not what is paid: a transformer hero's
        // money is logged as Experience but still goes to Money below. Gems keep their own kind
        // for every hero and carry no VIP part.
        const MessageType kind = transformer && !RewardInGems ? MessageType::Experience
                                 : RewardInGems                ? MessageType::Gems
                                                               : MessageType::Money;
        LogMessage(kind, text);
        if (!info) {
            Debug::LogWarning("UniversalReward: no PlayerInfoManager; the money is not given");
        } else if (RewardInGems) {
            // Gems are set as a new total, so the sum is clamped first; money is passed on as a
            // change.
            PlayerInfoManager::set_Gems(Clamped(static_cast<std::int64_t>(PlayerInfoManager::Gems()) + MoneyReward));
        } else {
            info->ChangeInfoValue(PlayerInfoType::Money, MoneyReward, true);
        }
    }
    if (ExperienceReward > 0) {
        const std::string text = std::to_string(ExperienceReward) + VipPart(ExperienceReward, PlayerInfoType::Experience);
        if (transformer && !RewardInGems) LogMessage(MessageType::Experience, text);
        if (LevelManager* levels = LevelManager::Instance()) levels->AddExperience(ExperienceReward, true);
        else Debug::LogWarning("UniversalReward: no LevelManager; the experience is not given");
        LogMessage(MessageType::Experience, text);
    }
    if (GameItem* item = ItemOf(ItemRewardID)) {
        LogMessage(MessageType::Item, item->ShopVariables.Name);
        // For an item that is not a weapon the cast gives null, weapon stays null, and the item is
        // given in the ordinary way.
        auto* weaponItem = dynamic_cast<GameItemWeapon*>(item);
        Weapon* weapon = weaponItem ? weaponItem->Weapon.get() : nullptr;
        // A weapon the player has already bought pays out as ammo of its type in place of a second
        // copy. Without an AmmoManager that branch gives nothing.
        if (weapon && ShopManager::BoughtAlredy(item)) {
            if (AmmoManager* ammo = AmmoManager::Instance()) ammo->AddAmmo(weapon->AmmoType);
        } else {
            ShopManager::Give(item, false);
        }
    }
    if (!RelationRewards.empty()) {
        if (FactionsManager* factions = FactionsManager::TryInstance()) {
            for (const FactionRelationReward& relation : RelationRewards) factions->ChangePlayerRelations(relation.Faction, relation.ChangeRelationValue);
            // Saved once after the whole list, so the stored relations include every change of
            // this reward.
            factions->SavePlayerRelations();
        } else {
            Debug::LogWarning("UniversalReward: no FactionsManager; the relation changes are not given");
        }
    }
}

} // namespace game

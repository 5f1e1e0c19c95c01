/*
 * Empties saved key arrays; the gems one is stored under the joined name GemsBoughtItemsKeys.
 */
#include "ui/shop_manager.h"

#include <string>

#include "core/saved_data/base_profile.h"

namespace game {

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray<std::int32_t>(BIKeysArrayName);
    if (!coinsOnly) BaseProfile::ClearArray<std::int32_t>(std::string(GemsPrefix) + BIKeysArrayName);
}

} // namespace game

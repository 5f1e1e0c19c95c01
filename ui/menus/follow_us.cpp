/*
 * Opens a social page and pays the bonus on the first visit only, with a saved flag shared by both
 * pages deciding whether it is still due.
 */
#include "ui/menus/follow_us.h"

#include <algorithm>
#include <cstdint>

#include "core/saved_data/base_profile.h"
#include "platform/ui/text.h"
#include "progression/player_info/player_info_manager.h"

namespace game {

METHODS(FollowUs, {"openVkPage", &FollowUs::openVkPage}, {"openFBPage", &FollowUs::openFBPage});

bool FollowUs::BonusUsed() { return BaseProfile::ResolveValue<bool>(BonusKey, false); }

void FollowUs::Start() { ShowText(); }

void FollowUs::ShowText() {
    if (Text* text = bonusText.get())
        text->text = BonusUsed() ? "follow us" : "follow us to get bonuses " + std::to_string(bonus);
}

void FollowUs::openVkPage() { Visit(VkPage); }
void FollowUs::openFBPage() { Visit(FbPage); }

void FollowUs::Visit(const char* page) {
    Application::OpenURL(page);
    if (!BonusUsed()) {
        // The flag is stored before the money is added, so a repeated call finds the bonus already
        // used.
        BaseProfile::StoreValue<bool>(true, BonusKey);
        if (PlayerInfoManager* values = PlayerInfoManager::Instance()) {
            values->ChangeInfoValue(PlayerInfoType::Money, bonus, false);
        } else {
            // Without a live manager the money value is changed directly. The sum is made in 64
            // bits so it cannot overflow before it is clamped to the range from 0 to
            // MoneyMaxValue.
            const std::int64_t money = static_cast<std::int64_t>(PlayerInfoManager::Money()) + bonus;
            PlayerInfoManager::set_Money(static_cast<int>(std::clamp<std::int64_t>(money, 0, PlayerInfoManager::MoneyMaxValue)));
        }
        Debug::Log("FollowUs: the bonus of " + std::to_string(bonus) + " money is paid");
    }
    ShowText();
}

} // namespace game

/*
 * Shows the time left of one power-up as text and as a fill. Init binds the power-up and copies
 * its time, then Update counts down on its own and compares itself with RemainingDuration. The
 * text is written only when the shown number changes.
 */
#include "progression/powerups/power_up_time_status_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "progression/powerups/game_item_power_up.h"

namespace game {

METHODS(PowerUpTimeStatusItem, {"ShowDescription", &PowerUpTimeStatusItem::ShowDescription});

namespace {
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
} // namespace

void PowerUpTimeStatusItem::Init(GameItemPowerUp* displayedPowerUp) {
    CurrentPowerUp = displayedPowerUp;
    // No real minute or second is -1, so the next Update writes the text even for a reused item.
    lastRemMin = lastRemSec = -1;
    if (!displayedPowerUp) return;
    if (ShowedImage) ShowedImage->sprite = displayedPowerUp->ShopVariables.ItemIcon;
    remainingTime = static_cast<float>(displayedPowerUp->RemainingDuration);
}

void PowerUpTimeStatusItem::Update() {
    GameItemPowerUp* powerUp = CurrentPowerUp.get();
    if (!powerUp) return;
    remainingTime -= Time::deltaTime;
    const float saved = static_cast<float>(powerUp->RemainingDuration);
    // The saved time falls 3 s at a time, so a gap of up to 3 s is normal and must not cause a
    // jump; the limit of 4 leaves room for it.
    if (std::fabs(remainingTime - saved) > MaxTimeDiff) remainingTime = saved;
    const int whole = static_cast<int>(remainingTime);
    const int minutes = whole / 60;
    if (minutes >= 1) {
        if (minutes != lastRemMin) {
            lastRemMin = minutes;
            lastRemSec = -1;
            if (TimerText) TimerText->text = std::to_string(minutes) + "m";
        }
    } else {
        // Time below zero shows as "00", since -2 % 60 is -2 and the clamp lifts it to 0.
        const int seconds = std::clamp(whole % 60, 0, 60);
        if (seconds != lastRemSec || lastRemMin != 0) {
            lastRemSec = seconds;
            lastRemMin = 0;
            if (TimerText) TimerText->text = TwoDigits(seconds);
        }
    }
    // With a Duration of 60, 45 s left fills 0.25; more than one unit left keeps the fill at 0.
    // The test on Duration avoids a division by zero.
    if (Filler && powerUp->Duration > 0)
        Filler->set_fillAmount(1.0f - std::clamp(remainingTime / static_cast<float>(powerUp->Duration), 0.0f, 1.0f));
}

void PowerUpTimeStatusItem::ShowDescription() {
    if (!ShowDescriptionOnClick || !CurrentPowerUp) return;
    const int left = std::max(CurrentPowerUp->RemainingDuration, 0);
    Debug::Log(CurrentPowerUp->ShopVariables.Description + " (" + TwoDigits(left / 60) + ":" + TwoDigits(left % 60) + ")");
}

} // namespace game

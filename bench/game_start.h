// The first frames of the game scene as `city` plays them when it starts a new game: the
// daily bonus that greets the scene (and pauses the game while its panel shows) is taken the
// moment it shows, so the game runs on instead of standing paused behind the panel.
#pragma once

#include "core/game.h"
#include "progression/bonuses/daily_bonuses_manager.h"

namespace bench {

// Runs `frames` frames of `frame` seconds each, taking the greeting's bonus when it shows.
// True when the game runs (not paused) after them.
inline bool PlayGameStart(int frames, float frame) {
    for (int i = 0; i < frames; ++i) {
        game::Engine::Instance().Frame(frame);
        game::DailyBonusesManager* bonuses = game::DailyBonusesManager::Instance();
        if (bonuses && bonuses->PanelShown() && bonuses->GetBonusButton) bonuses->GetBonusButton->Press();
    }
    return game::Time::timeScale > 0.0f;
}

} // namespace bench

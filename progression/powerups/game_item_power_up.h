#pragma once
// A power-up: a catalogue item the player switches on for a limited time. Its time is bought
// in units of Duration seconds and runs down while it is on (not while the shop is open), in
// steps of 3 seconds, each saved ("duration" + ID), so a killed game loses at most 3 seconds.
// Switching it off starts a cool-down of Cooldawn seconds (its start saved as a file time,
// "cdStart" + ID); once it is over the shop's refresh fills the full bought time again. A
// power-up that was on when the game ended is off on the next run.
#include <cstdint>
#include <string>

#include "progression/items/game_item.h"

namespace game {

class GameItemPowerUp : public GameItem {
    COMPONENT(GameItemPowerUp)
public:
    GameItemPowerUp() { Type = ItemsTypes::PowerUp; }

    static constexpr float updateCD = 3.0f;
    static constexpr const char* durationStorePrefix = "duration";
    static constexpr const char* cdStartStorePrefix = "cdStart";

    // editor values
    int Duration = 60;        // seconds of one bought unit
    int64_t Cooldawn = 600;   // seconds

    // state
    int64_t cdStartTime = 0;  // start of the cool-down, a file time
    float remainingUpdateCD = updateCD;
    bool Paused = false;
    int RemainingDuration = 0;   // seconds
    int RemainingCooldawn = 0;   // seconds, for the shop's info panel
    bool isActive = false;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // True while time is left; without time, only once the cool-down is over.
    bool CanBeEquiped() const override;
    // For a bought item: reads the saved time and cool-down start; when it is off and the
    // cool-down is over, the full bought time is available again. A cool-down start in the
    // future (the clock was moved back) is taken as now, with a warning.
    void UpdateItem() override;
    // The cool-down is over at once and the full bought time is available.
    void OnBuy() override;

    // On (added to StuffManager::ActivePowerUps) and off (the cool-down starts, both values
    // saved, removed from the list); each does nothing when it is so already.
    virtual void Activate();
    virtual void Deactivate();
    // The bought units times Duration, saved.
    void ResetDuration();
    // The shop's opening and closing: no time runs down in between.
    void Pause();
    void Continue();   // authored with a Cyrillic first letter

    std::string DurationKey() const { return durationStorePrefix + std::to_string(ID); }
    std::string CdStartKey() const { return cdStartStorePrefix + std::to_string(ID); }

private:
    void Save() const;
    EventToken openToken_ = 0;
    EventToken closeToken_ = 0;
};

} // namespace game

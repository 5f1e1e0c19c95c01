#pragma once
// Converts the save of an earlier game version once: money (with 3000 for every weapon bought in
// the old shop) and experience by their exchange rates, upgrade points as they were, the rest of
// the progress cleared; then the plain preference "VersionKey" holds the current version.
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class SyncStoredData : public Behaviour {
    COMPONENT(SyncStoredData)
public:
    static constexpr const char* VersionKeyHesh = "VersionKey";
    static constexpr int OldWeaponPrice = 3000;
    static constexpr float PanelDelay = 5.0f;

    // editor values
    bool work = false;
    std::string VersionKey;
    float MoneyExchangeRate = 1.0f;
    float ExpExchangeRate = 1.0f;
    std::string debug;      // what the debug text element shows
    Ref<GameObject> Panel;

    // working values
    int currentMoney = 0;
    int currentSP = 0;
    int currentExp = 0;
    int newMoney = 0;
    int newExp = 0;
    std::vector<std::string> WeaponsNames;

    // lifecycle
    void Start() override;

    // called by name (controls set up in the editor; the panel's delayed hide)
    // The conversion from the values last read, without clearing: new money and experience,
    // the upgrade points, the version key and the message.
    void UpdateData();
    // Clears the progress, keeping the settings.
    void ClearAllPrefs();
    void DisablePanel();
};

} // namespace game

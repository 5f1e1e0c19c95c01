#pragma once
// The quest list of the HUD (one line per active quest, line 0 saying there is none) and the
// settings toggle of the on-screen quest mark.
#include <memory>
#include <vector>

#include "core/game.h"

namespace game {

class Qwest;

// One line of the quest list: tapping it marks its quest; its cancel button fails it.
class QwestUIRecord : public Behaviour {
    COMPONENT(QwestUIRecord)
public:
    std::shared_ptr<game::Qwest> Qwest;   // the quest shown, or none

    void RecordClick();
    void CancelQwest();
};

class QwestPanelManager : public Behaviour {
    COMPONENT(QwestPanelManager)
public:
    std::shared_ptr<Sprite> markSprite;
    std::shared_ptr<Sprite> defaultSprite;
    std::vector<Ref<QwestUIRecord>> Records;   // line 0: no quests; lines 1 and up: the active quests

    void OnEnable() override { OnPanelOpen(); }
    // Rebuilds the lines from the active quests; nothing without a game-event manager.
    void OnPanelOpen();
    void ReloadRecords();
    // The marked quest's line gets the mark sprite, the other lines with a quest the default.
    void ReviewRecords();
};

class QwestArrowToggle : public Behaviour {
    COMPONENT(QwestArrowToggle)
public:
    // Stores whether the quest mark is shown and refreshes it.
    void Toggle(bool isChecked);
};

} // namespace game

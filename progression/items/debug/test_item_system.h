#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD
namespace game {

// Lists or empties the item catalogue on request (the editor's two switches call the two
// operations; nothing in the game does).
class TestItemSystem : public Behaviour {
    COMPONENT(TestItemSystem)
public:
    // editor switches
    bool ShowItems = false;
    bool ClearItems = false;

    // Logs the number of catalogue entries, then "name {0} ID {1}" for each.
    void ShowAllItems();
    // Empties the catalogue and logs the new count (0); every lookup then gives no item until
    // the catalogue is built again.
    void ClearAllItems();
};

} // namespace game
#endif

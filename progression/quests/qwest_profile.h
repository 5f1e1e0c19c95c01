#pragma once
// The saved state of the quests in the profile store: the names of the completed quests and
// whether the on-screen quest mark is shown.
#include <string>

#include "platform/reflect/dictionary.h"
#include "progression/quests/qwest_profile_list.h"

namespace game {

class QwestProfile {
public:
    using Status = platform::Dictionary<std::string, bool>;
    // The completed quests' names, each mapped to true; empty by default. A stored value of
    // another shape reads as empty, with a warning, and stays until the next store.
    static Status QwestStatus();
    static void set_QwestStatus(const Status& status);
    // Whether the screen mark is shown; true by default.
    static bool QwestArrow();
    static void set_QwestArrow(bool shown);
};

} // namespace game

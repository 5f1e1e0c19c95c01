#pragma once
// An achievement: a component under the game-event manager that hears all eleven game events
// while it is not done, keeps a counter and a target saved in the profile store under its
// name, and when complete shows the pop-up, plays a sound, gives its reward and fills the
// reward panel.
#include <cstdint>
#include <string>

#include "core/game.h"
#include "progression/events/i_event.h"
#include "progression/quests/universal_reward.h"

namespace game {

class Achievement : public Behaviour, public IEvent {
    COMPONENT(Achievement)
public:
    struct SaveLoadAchievmentStruct {
        bool isDone = false;
        std::int32_t achiveCounter = 0;
        std::int32_t achiveTarget = 0;
        SaveLoadAchievmentStruct() = default;
        SaveLoadAchievmentStruct(bool done, std::int32_t counter, std::int32_t target)
            : isDone(done), achiveCounter(counter), achiveTarget(target) {}
    };

    std::string achievementName = "NoNameAchievment";
    std::string achievementDiscription = "NoNameAchievment";
    std::shared_ptr<Sprite> achievementPicture;
    SaveLoadAchievmentStruct achiveParams;
    UniversalReward Rewards;

    virtual void Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 0); }
    virtual void SaveAchiev();
    virtual void LoadAchiev();
    virtual void AchievComplite();

    // Registers the saved state's type (once).
    static void RegisterTypes();
};

} // namespace game

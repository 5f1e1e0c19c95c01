#pragma once
// The tutorial hints. Here: the saved record of completed hints and its reset.
#include "core/game.h"

namespace game {

class TrainingManager : public Behaviour {
    COMPONENT(TrainingManager)
public:
    // The saved array of the names of completed hints.
    static constexpr const char* CompletedTrainingsArrayName = "CompletedTrainingsArray";

    static void ClearCompletedTrainingsInfo();
};

} // namespace game

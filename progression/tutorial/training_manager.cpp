#include "progression/tutorial/training_manager.h"

#include <string>

#include "core/saved_data/base_profile.h"

namespace game {

void TrainingManager::ClearCompletedTrainingsInfo() { BaseProfile::ClearArray<std::string>(CompletedTrainingsArrayName); }

} // namespace game

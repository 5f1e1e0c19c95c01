#pragma once
#include "core/game.h"

namespace content {

// The builders of the build settings' scenes, as the editor authored them.
void BuildMenuScene(platform::Scene& scene);
void BuildGameScene(platform::Scene& scene);
void BuildPerformanceDetectingScene(platform::Scene& scene);

} // namespace content

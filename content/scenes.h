#pragma once

namespace content {

// Registers the game's scenes in the build settings: "Menu" 0, "Game" 1,
// "PerformanceDetecting" 2 and "ShopRoom" 3 (loaded on top of another scene), then the
// camera package's sample scenes from 10 on (content/samples/sample_scenes.h).
void RegisterScenes();

} // namespace content

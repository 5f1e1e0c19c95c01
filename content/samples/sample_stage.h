#pragma once
#include <string>
#include <vector>

#include "core/game.h"

namespace content::samples {

// What every camera sample scene stands on: a walkable ground with a navigation mesh, a
// light, and the game camera's rig with every camera mode and input preset of the package.
struct Stage {
    platform::GameObject* root = nullptr;     // "Sample": the scene's own objects go below
    platform::GameObject* rig = nullptr;      // "GameCamera"
    platform::Transform* target = nullptr;    // what the camera follows at start
};

// The ground and the light; then the rig following `target` (none: a marker at the centre).
Stage BuildStage(platform::Transform* target = nullptr);
// The ground and the light only, for samples that bring their own cameras.
platform::GameObject* BuildGround();
// The hero from the game's template at a point, switched on; `name` names the copy.
platform::GameObject* SampleHero(platform::Scene& scene, const platform::Vector3& at, const std::string& name = "Hero");
// The hero's managers (PlayerManager), once per scene, after the heroes.
void HeroManagers(platform::GameObject* hero);
// A sample texture of the catalogue's "Samples" folder; none (with a warning) when the
// assets are not there.
std::shared_ptr<platform::Texture2D> SampleTexture(const std::string& name);

} // namespace content::samples

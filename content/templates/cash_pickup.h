#pragma once
// A bundle of cash on the ground: the money pick-up's template, a spinning model in a small
// trigger that pays `amount` to the hero who walks into it.
#include <string>

#include "core/game.h"

namespace content {

// Creates the template `name` in the scene and returns its root.
platform::GameObject* BuildCashTemplate(platform::Scene& scene, const std::string& name, int amount);

} // namespace content

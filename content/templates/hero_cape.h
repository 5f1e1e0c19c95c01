#pragma once
// The hero's cape: a short chain of loose segments behind the shoulders.
#include "core/game.h"

namespace content {

// Hangs the cape on `hero` (the hero template's root) behind its shoulders; each segment
// follows `heroBody` when it strays. Returns the cape's root object ("Cape").
platform::GameObject* BuildHeroCape(platform::GameObject* hero, platform::Rigidbody* heroBody);

} // namespace content

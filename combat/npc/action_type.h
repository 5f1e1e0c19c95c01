#pragma once

namespace game {

// An NPC's temper in a fight.
enum class ActionType { Coward = 0, Neutral = 1, Agressive = 2 };

} // namespace game

#pragma once
// The kinds of collection items in the world.
#include <string>

namespace game {

enum class CollectionTypes { Pictures = 0, Mask = 1, Balloon = 2 };

inline constexpr int CollectionTypesCount = 3;

// The kind's name ("Pictures", "Mask", "Balloon"), as the HUD line and the collection event
// give it; a value outside the kinds gives its number.
std::string CollectionTypeName(CollectionTypes type);

} // namespace game

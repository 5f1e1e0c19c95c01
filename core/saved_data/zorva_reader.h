#pragma once
// Rebuilds values from the saved-value text form, without recursion. See ZorvaSerializier.
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace game::zorva {

struct ReadOutcome {
    Box value;
    std::vector<std::string> warnings;
};

// Parses text (JsonParseFailure when it is not JSON) and rebuilds it for the declared type
// (nullptr: none). A value that cannot be rebuilt at all gives the null Box.
ReadOutcome Read(std::string_view text, const TypeInfo* declared);

} // namespace game::zorva

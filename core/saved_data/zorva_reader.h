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
    // The text itself is a null value (null, or a "$content" of null), as a stored empty value
    // is written; a null value for any other text means the text could not be rebuilt.
    bool writtenNull = false;
};

// Parses text (JsonParseFailure when it is not JSON) and rebuilds it for the declared type
// (nullptr: none). A value that cannot be rebuilt at all gives the null Box.
ReadOutcome Read(std::string_view text, const TypeInfo* declared);

} // namespace game::zorva

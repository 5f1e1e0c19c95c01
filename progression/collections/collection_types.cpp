/*
 * Maps a collection kind to its fixed name; a value outside the enum becomes its number, so 7
 * gives "7".
 */
#include "progression/collections/collection_types.h"

namespace game {

std::string CollectionTypeName(CollectionTypes type) {
    switch (type) {
        case CollectionTypes::Pictures: return "Pictures";
        case CollectionTypes::Mask: return "Mask";
        case CollectionTypes::Balloon: return "Balloon";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace game

/*
 * Gives each faction its enumerator's spelling as a string literal, which callers must not free.
 */
#include "character/damage/damage_types.h"

namespace game {

const char* FactionName(Faction faction) {
    switch (faction) {
        case Faction::NoneFaction: return "NoneFaction";
        case Faction::Player: return "Player";
        case Faction::Civilian: return "Civilian";
        case Faction::Gang: return "Gang";
        case Faction::Police: return "Police";
        case Faction::Military: return "Military";
        case Faction::Rednecks: return "Rednecks";
        case Faction::Mafia: return "Mafia";
        case Faction::Yakuza: return "Yakuza";
        case Faction::Transformer: return "Transformer";
        case Faction::Boss: return "Boss";
    }
    // Reached only by a number cast to Faction that matches no enumerator; a newly added faction
    // needs its own case above.
    return "Unknown";
}

} // namespace game

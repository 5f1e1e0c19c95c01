#pragma once
#include "core/game.h"

namespace game {

// The interface's language switch. Only its developer print switch is here so far: while it
// is set, FileManager collects the texts of the interface for translation.
class LanguageManager : public Behaviour {
    COMPONENT(LanguageManager)
public:
    static inline bool printTextArrr = false;
};

} // namespace game

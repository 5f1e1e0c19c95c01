#pragma once
#include <string>

#include "core/game.h"

namespace game {

// The interface's language switch. Here: its developer print switch (while it is set,
// FileManager collects the texts of the interface for translation) and the text the dialogs
// show for a sentence.
class LanguageManager : public Behaviour {
    COMPONENT(LanguageManager)
public:
    static inline bool printTextArrr = false;

    // The sentence in the interface's language. The game's texts are authored in the language
    // they are shown in, so a sentence comes back unchanged.
    static std::string getLanguageText(const std::string& str) { return str; }
};

} // namespace game

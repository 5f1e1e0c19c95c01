#pragma once
#include <set>
#include <string>

#include "core/game.h"

namespace game {

// A developer tool for translators: while the language manager's print switch is set, it
// collects the texts of the text elements under an object into one file, one line per text
// that is new and not a number, each line as {"1.0","","TEXT"},.
// The file goes to OutputPath, by default "languageconfig.txt" in the persistent data folder.
class FileManager : public Behaviour {
    COMPONENT(FileManager)
public:
    static constexpr const char* FileName = "languageconfig.txt";

    // editor values
    std::string OutputPath;   // empty: the persistent data folder + "/" + FileName

    // Appends the new texts under root; the number of lines written.
    int CollectTexts(GameObject* root);

    static bool IsNumeric(const std::string& text);
    static std::string Line(const std::string& text);
    std::string ResolvedPath() const;

private:
    std::set<std::string> written_;
};

} // namespace game

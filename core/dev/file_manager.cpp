/*
 * CollectTexts goes through the text elements under an object, filters them with IsNumeric and the
 * set of texts already written, and appends the rest in the form that Line gives them.
 */
#include "core/dev/file_manager.h"

#include <fstream>
#include <regex>

#include "platform/ui/text.h"
#include "ui/language/language_manager.h"

namespace game {

bool FileManager::IsNumeric(const std::string& text) {
    // Every part is optional, so "-5", "3." and the empty text all count as numbers and are
    // skipped, while "50%" does not.
    static const std::regex numeric(R"(^[+-]?\d*[.]?\d*$)");
    return std::regex_match(text, numeric);
}

std::string FileManager::Line(const std::string& text) { return "{\"1.0\",\"\",\"" + text + "\"},"; }

std::string FileManager::ResolvedPath() const {
    return OutputPath.empty() ? Application::persistentDataPath() + "/" + FileName : OutputPath;
}

int FileManager::CollectTexts(GameObject* root) {
    if (!LanguageManager::printTextArrr || !root) return 0;
    // Appending keeps the lines of earlier calls and runs; written_ only knows the texts this
    // component has met.
    std::ofstream out(ResolvedPath(), std::ios::app);
    if (!out) {
        Debug::LogWarning("FileManager: cannot write '" + ResolvedPath() + "'");
        return 0;
    }
    int lines = 0;
    for (Text* text : root->GetComponentsInChildren<Text>(true)) {
        if (!text || IsNumeric(text->text) || !written_.insert(text->text).second) continue;
        out << Line(text->text) << "\n";
        ++lines;
    }
    return lines;
}

} // namespace game

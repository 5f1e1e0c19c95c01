#pragma once
#include <string>

#include "core/game.h"

namespace game::LegacySystem::IO {

// The file calls of an older runtime that this build does not offer: each fails as not
// implemented, so that code still calling them learns it at once.
class File {
public:
    [[noreturn]] static void Delete(const std::string& path);
    [[noreturn]] static void AppendText(const std::string& path);
    [[noreturn]] static void OpenText(const std::string& path);
};

} // namespace game::LegacySystem::IO

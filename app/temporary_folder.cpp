/*
 * Makes a uniquely named directory with mkdtemp and keeps its path, which the destructor uses to
 * delete the whole tree.
 */
#include "app/temporary_folder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <stdlib.h>

namespace app {

bool TemporaryFolder::Create(const std::string& prefix, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder to play in: " + ec.message();
        return false;
    }
    // mkdtemp overwrites the six X characters in place, so the buffer must be writable and holds
    // the real name only afterwards.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        error = "a temporary folder cannot be made in '" + base.string() + "': " + std::generic_category().message(errno);
        return false;
    }
    path_ = pattern;
    return true;
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace app

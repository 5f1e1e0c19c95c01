#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes.
#include <string>

namespace app {

class TemporaryFolder {
public:
    TemporaryFolder() = default;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    // Makes a new empty folder named after `prefix`; false with the reason in `error`.
    bool Create(const std::string& prefix, std::string& error);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace app

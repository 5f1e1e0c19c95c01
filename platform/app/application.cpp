/*
 * Holds the process-wide facts about the application and the requests made to its host. Paths,
 * platform, recorded links, version and identifier live in one AppState behind one mutex, and
 * getters return copies so that no reference outlives the lock. Quit requests use two atomics
 * instead and need no lock. The data path is looked up on each query, whereas the default
 * persistent path is chosen once and then remembered.
 */
#include "platform/app/application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/log/debug.h"

namespace platform {

namespace {

struct AppState {
    std::mutex mutex;
    std::string persistentDataPath;  // empty: not chosen yet
    std::string dataPathOverride;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::vector<std::string> openedUrls;
    std::string version = "1.0";
    std::string identifier = "com.city.game";
};

// Built on first use, so calls made while other files' statics are being initialised still find a
// constructed state.
AppState& State() {
    static AppState state;
    return state;
}

std::atomic<bool> g_quitRequested{false};
std::atomic<int> g_quitExitCode{0};

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// With XDG_DATA_HOME=/data the result is /data/city. With it unset or relative and HOME=/home/u,
// the result is /home/u/.local/share/city.
std::string DefaultPersistentDataPath() {
    namespace fs = std::filesystem;
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "city").string();
    const std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / "city").string();
    // The error_code overload reports a missing temporary folder without throwing; /tmp is then
    // the last resort.
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    return ((ec ? fs::path("/tmp") : tmp) / "city").string();
}

bool CreateFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories also returns false when the folder already exists, so its result is
    // ignored and success is judged by the error code and by a folder really being there.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        Debug::LogWarning("Application: cannot create the data folder '" + dir + "'");
        return false;
    }
    return true;
}

} // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    }
    return "Unknown";
}

// Testing for an empty path and storing the default happen under one lock, so concurrent first
// callers agree on the path. The folder is created after the lock is released, which keeps disk
// work and logging out of the critical section. Later queries return the stored path without
// touching the disk.
std::string Application::persistentDataPath() {
    std::string path;
    {
        std::lock_guard lock(State().mutex);
        if (!State().persistentDataPath.empty()) return State().persistentDataPath;
        State().persistentDataPath = DefaultPersistentDataPath();
        path = State().persistentDataPath;
    }
    CreateFolder(path);
    return path;
}

// The path is stored before the folder is attempted, so it stays in force even when false is
// returned.
bool Application::SetPersistentDataPath(const std::string& dir) {
    {
        std::lock_guard lock(State().mutex);
        State().persistentDataPath = dir;
    }
    if (dir.empty()) return true;  // back to the default, chosen on the next query
    return CreateFolder(dir);
}

std::string Application::dataPath() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().dataPathOverride.empty()) return State().dataPathOverride;
    }
    // The environment is read again on each call without an override, so a changed CITY_ASSETS
    // takes effect at once.
    const std::string env = EnvOrEmpty("CITY_ASSETS");
    if (!env.empty()) return env;
    return std::string(CITY_SOURCE_DIR) + "/assets";
}

void Application::SetDataPath(const std::string& dir) {
    std::lock_guard lock(State().mutex);
    State().dataPathOverride = dir;
}

RuntimePlatform Application::platform() {
    std::lock_guard lock(State().mutex);
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(State().mutex);
    State().platform = platform;
}

bool Application::isMobilePlatform() {
    // platform() takes the mutex itself. The mutex is not recursive, so this must not be called,
    // nor platform() used, while the lock is held.
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor;
}

void Application::OpenURL(const std::string& url) {
    std::lock_guard lock(State().mutex);
    State().openedUrls.push_back(url);
}

std::vector<std::string> Application::OpenedUrls() {
    std::lock_guard lock(State().mutex);
    return State().openedUrls;
}

void Application::ClearOpenedUrls() {
    std::lock_guard lock(State().mutex);
    State().openedUrls.clear();
}

void Application::Quit(int exitCode) {
    // The code is stored before the flag, so a host that sees the flag raised by a first request
    // also reads that request's code.
    g_quitExitCode.store(exitCode);
    g_quitRequested.store(true);
}

bool Application::IsQuitRequested() { return g_quitRequested.load(); }
int Application::QuitExitCode() { return g_quitExitCode.load(); }

void Application::ClearQuit() {
    g_quitRequested.store(false);
    g_quitExitCode.store(0);
}

std::string Application::version() {
    std::lock_guard lock(State().mutex);
    return State().version;
}

std::string Application::identifier() {
    std::lock_guard lock(State().mutex);
    return State().identifier;
}

void Application::SetVersion(const std::string& version) {
    std::lock_guard lock(State().mutex);
    State().version = version;
}

void Application::SetIdentifier(const std::string& identifier) {
    std::lock_guard lock(State().mutex);
    State().identifier = identifier;
}

} // namespace platform

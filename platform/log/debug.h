#pragma once
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string text;
};

// A failure with a fixed text: thrown by game code where a call must be aborted
// ("PoolManager is not initialized"); the engine catches it around every hook and logs it.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text) : std::runtime_error(text) {}
};

// The engine's log. Lines go to the console (stderr) unless muted, and to every
// installed LogCapture, so that tests can read exact texts.
class Debug {
public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    static void LogException(const std::exception& e);
    static void LogException(const std::string& text);

    // Developer tools and cheat panels exist only where this is set (CMake option CITY_DEV_BUILD).
    static constexpr bool isDebugBuild = CITY_DEV_BUILD != 0;

    // Console echo: on by default; the app mutes it for its one-line summary mode.
    static void SetConsoleEcho(bool on);
    static bool ConsoleEcho();
    // Which levels reach the console (captures see every level).
    static void SetConsoleMinimum(LogType minimum);

    static void Write(LogType type, const std::string& text);
};

// Collects log lines while it lives (nesting is allowed; each capture sees every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Texts(LogType type) const;
    bool Contains(const std::string& text) const;             // any level, exact line
    bool Contains(LogType type, const std::string& text) const;
    bool ContainsSubstring(const std::string& part) const;
    int Count(LogType type) const;
    void Clear();

private:
    friend class Debug;
    void Add(const LogEntry& entry);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

} // namespace platform

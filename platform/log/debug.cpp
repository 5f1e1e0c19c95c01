/*
 * Sends messages to the registered captures and, if the settings allow, to stderr. The logging
 * calls end in Write, which holds one shared lock while it hands the entry to each live LogCapture
 * and prints it. A capture registers itself on construction, leaves on destruction and keeps its
 * entries under a lock of its own, so it can be read while other threads log.
 */
#include "platform/log/debug.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    bool echo = true;
    LogType minimum = LogType::Log;
};
// Built on first use, so logging works even from static initialisers in other files.
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log: return "";
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        case LogType::Exception: return "exception: ";
    }
    return "";
}
} // namespace

void Debug::Write(LogType type, const std::string& text) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Captures get the message whatever the echo and minimum settings say. The locks are taken in
    // the order state.mutex, then the capture's mutex_; code that took them the other way round
    // could deadlock.
    for (auto* capture : state.captures) capture->Add({type, text});
    // Compares enumerator values, so the order of declaration in LogType decides what the minimum
    // lets through.
    if (state.echo && static_cast<int>(type) >= static_cast<int>(state.minimum)) {
        std::fprintf(stderr, "%s%s\n", Prefix(type), text.c_str());
    }
}

void Debug::Log(const std::string& text) { Write(LogType::Log, text); }
void Debug::LogWarning(const std::string& text) { Write(LogType::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogType::Error, text); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
void Debug::LogException(const std::string& text) { Write(LogType::Exception, text); }

void Debug::SetConsoleEcho(bool on) {
    std::lock_guard lock(State().mutex);
    State().echo = on;
}
bool Debug::ConsoleEcho() {
    std::lock_guard lock(State().mutex);
    return State().echo;
}
void Debug::SetConsoleMinimum(LogType minimum) {
    std::lock_guard lock(State().mutex);
    State().minimum = minimum;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}
LogCapture::~LogCapture() {
    // Waits for a Write in progress, so none can still call Add on this capture once its address
    // has left the list.
    std::lock_guard lock(State().mutex);
    auto& list = State().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
void LogCapture::Add(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}
// Returns a copy made under the lock, so a later Add or Clear doesn't change what the caller
// holds.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}
std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.type == type) out.push_back(e.text);
    return out;
}
bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e.text == text; });
}
bool LogCapture::Contains(LogType type, const std::string& text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e.type == type && e.text == text; });
}
// An empty part is found in any text, so the result is then true unless the capture has no
// entries.
bool LogCapture::ContainsSubstring(const std::string& part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e.text.find(part) != std::string::npos; });
}
int LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.type == type; }));
}
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace platform

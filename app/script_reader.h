#pragma once
// The reader of scripted sessions: lines of `seconds action arguments` in time order.
//
//   # a comment (a '#' at the start of a word starts a comment to the end of the line)
//   0.5  axis Horizontal 1          a virtual axis takes a value
//   1    press Jump                 a virtual button goes down ...
//   1.2  release Jump               ... and up
//   2    tap Canvas/Menu/Play       a pointer click on the UI object at that scene path
//   3    drag Canvas/Stick 0 120 0.5   a drag from that object by (DX, DY) pixels over SECONDS
//   4    key Escape                 a key goes down and up (a KeyCode name)
//   5    touch 640 360              a tap at that screen point
//   6    host AdsManager onVideoComplete rewarded   a message from the host (TEXT may be empty)
//   7    place 5.5 30 90            the hero put on foot on the ground under x 5.5, z 30,
//                                   facing 90 degrees (0 north, 90 east)
//   8    clock 2026-06-02 08:00     the phone's clock shows that local date and time
//   9    clock +1d                  the phone's clock moves on (d, h, m or s; '-' moves it back)
//   10   expect Player died         the log must hold TEXT by then
//
// Times are seconds of game time from the start of the session, decimal, finite, from 0 to
// 86400 and never going back; the other numbers are finite and within a float's range. Paths
// (tap, drag) and texts (host, expect) may hold spaces; a drag's path is everything before
// its last three numbers. Lines may end in CRLF, and a UTF-8 byte-order mark at the start
// of the file is skipped.
//
// A script that cannot be played as a whole is refused before it starts: the first fault
// is reported with its line number. So are files that are not text (a NUL or another
// control byte), files above MaxBytes and scripts above MaxLines lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"

namespace app {

enum class ScriptAction { Axis, Press, Release, Tap, Drag, Key, Touch, Host, Place, Clock, Expect };

const char* ScriptActionName(ScriptAction action);

// One line of a script.
struct ScriptStep {
    int line = 0;                 // 1-based line number in the file
    double seconds = 0.0;
    ScriptAction action = ScriptAction::Expect;
    std::string name;             // axis, button, path (tap, drag), host object
    std::string method;           // host
    std::string text;             // host, expect; clock: the local date and time set, "yyyy-MM-dd HH:mm"
    double x = 0.0, y = 0.0;      // axis value (x); drag delta; touch point; place (x, z); clock: seconds moved (x)
    double heading = 0.0;         // place, degrees
    double duration = 0.0;        // drag
    platform::KeyCode key = platform::KeyCode::None;
};

struct ScriptError {
    std::string file;
    int line = 0;                 // 0: about the file as a whole
    std::string reason;

    // "FILE:LINE: REASON" (or "FILE: REASON" without a line).
    std::string Message() const;
};

struct Script {
    std::string file;
    std::vector<ScriptStep> steps;
    double EndSeconds() const { return steps.empty() ? 0.0 : steps.back().seconds; }
};

class ScriptReader {
public:
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxLines = 10000;
    static constexpr double MaxSeconds = 86400.0;
    static constexpr double MaxClockDays = 3650.0;   // the most a `clock` step moves the clock either way

    // Reads a script from its text; false with the first fault in `error`. `file` names the
    // script in the messages.
    static bool Read(std::string_view text, const std::string& file, Script& script, ScriptError& error);
    // Reads a script file; a missing, unreadable or oversized file is an error too.
    static bool ReadFile(const std::string& path, Script& script, ScriptError& error);
};

} // namespace app

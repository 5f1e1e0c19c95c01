// libFuzzer target of the scripted-session reader: any bytes either are refused with a line
// number within the script and a reason, or read into steps in time order with finite
// values that, written out again, read back as the same steps. Crashes, sanitizer reports
// and exceptions are findings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script_reader.h"

namespace {

// Aborting is what makes libFuzzer record the input as a finding; a normal return would count as a
// pass.
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "script reader fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Seventeen significant digits are enough for a double to read back as exactly the same value,
// which the exact comparison in Same depends on. The longest result, such as
// -1.7976931348623157e+308, has 24 characters and fits the buffer.
std::string Number(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Writes one line per step: time, action name, then the arguments that action takes. Their order
// has to match what the reader expects, or the round trip fails.
std::string Write(const app::Script& script) {
    std::string text;
    for (const auto& s : script.steps) {
        text += Number(s.seconds) + " " + app::ScriptActionName(s.action);
        switch (s.action) {
            case app::ScriptAction::Axis: text += " " + s.name + " " + Number(s.x); break;
            case app::ScriptAction::Press:
            case app::ScriptAction::Release:
            case app::ScriptAction::Tap: text += " " + s.name; break;
            case app::ScriptAction::Drag:
                text += " " + s.name + " " + Number(s.x) + " " + Number(s.y) + " " + Number(s.duration);
                break;
            case app::ScriptAction::Key: text += " " + platform::KeyCodeName(s.key); break;
            case app::ScriptAction::Touch: text += " " + Number(s.x) + " " + Number(s.y); break;
            case app::ScriptAction::Host:
                text += " " + s.name + " " + s.method;
                // The text is optional, so nothing, not even a space, follows the method when it
                // is empty.
                if (!s.text.empty()) text += " " + s.text;
                break;
            case app::ScriptAction::Place:
                text += " " + Number(s.x) + " " + Number(s.y) + " " + Number(s.heading);
                break;
            case app::ScriptAction::Clock:
                // A clock step holds either a text or an offset in seconds. The sign is written
                // apart from the magnitude: x = -90 gives " -90s" and x = 0 gives " +0s".
                if (!s.text.empty()) text += " " + s.text;
                else text += std::string(s.x < 0 ? " -" : " +") + Number(std::fabs(s.x)) + "s";
                break;
            case app::ScriptAction::Expect: text += " " + s.text; break;
        }
        text += "\n";
    }
    return text;
}

// Compares everything but the line number, which may differ because Write puts the steps on
// consecutive lines.
bool Same(const app::ScriptStep& a, const app::ScriptStep& b) {
    return a.seconds == b.seconds && a.action == b.action && a.name == b.name && a.method == b.method &&
           a.text == b.text && a.x == b.x && a.y == b.y && a.duration == b.duration && a.heading == b.heading && a.key == b.key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    app::Script script;
    app::ScriptError error;
    if (!app::ScriptReader::Read(text, "fuzz.txt", script, error)) {
        if (error.reason.empty()) Fail("refused without a reason", error.Message());
        // Both ends of the range are allowed: 0, and one past the limit.
        if (error.line < 0 || error.line > app::ScriptReader::MaxLines + 1) Fail("line out of range", error.Message());
        if (!script.steps.empty()) Fail("a refused script kept steps", error.Message());
        return 0;
    }
    double last = 0.0;
    int lastLine = 0;
    for (const auto& s : script.steps) {
        // Starting from 0 also rules out negative times. Equal times pass, so several steps may
        // share a moment.
        if (!std::isfinite(s.seconds) || s.seconds < last || s.seconds > app::ScriptReader::MaxSeconds)
            Fail("time out of order or range", Number(s.seconds));
        // Line numbers must rise strictly from 1, so no two steps come from one line, though gaps
        // between them are fine.
        if (s.line <= lastLine || s.line > app::ScriptReader::MaxLines) Fail("line numbers", std::to_string(s.line));
        // Checks the doubles themselves. A value such as 1e39 passes here but exceeds a float's
        // range of about 3.4e38 and is caught by the next check.
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.duration)) Fail("non-finite value", "");
        // The player hands these to the game as floats: none may turn infinite there.
        if (!std::isfinite(static_cast<float>(s.x)) || !std::isfinite(static_cast<float>(s.y)) ||
            !std::isfinite(static_cast<float>(s.duration)))
            Fail("a value beyond a float's range", Number(s.x) + " " + Number(s.y) + " " + Number(s.duration));
        last = s.seconds;
        lastLine = s.line;
    }
    const std::string again = Write(script);
    app::Script reread;
    if (!app::ScriptReader::Read(again, "again.txt", reread, error)) Fail("written steps do not read back", error.Message());
    // The sizes have to agree before the loop below uses one index for both scripts.
    if (reread.steps.size() != script.steps.size()) Fail("step count changed", again);
    for (std::size_t i = 0; i < script.steps.size(); ++i)
        if (!Same(script.steps[i], reread.steps[i])) Fail("a step changed", again);
    return 0;
}

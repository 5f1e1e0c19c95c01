/*
 * Turns script text into a checked list of steps, all or nothing. ReadFile checks the path and
 * size, loads the bytes and passes them to Read, which goes line by line: it refuses bytes that
 * are not text, splits the line into words and has ParseStep fill one step from them. Words are
 * kept as positions in the line, so paths and texts with spaces can be cut out just as written.
 * The first failure ends the reading with a reason, and the caller receives steps only after the
 * last line has passed.
 */
#include "app/script_reader.h"

#include "platform/app/date_time.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace app {

namespace {

// A half-open byte range, [begin, end), within the line.
struct Word {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Splits a line into words at spaces and tabs, up to a word that starts with '#'.
std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // '#' is tested only where a word begins, so "a#b" stays one word while "a #b" yields just
        // "a".
        if (i >= line.size() || line[i] == '#') break;
        Word w{i, i};
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        w.end = i;
        words.push_back(w);
    }
    return words;
}

// A decimal number: an optional '-', digits with an optional fraction, an optional
// exponent. No hexadecimal, no "inf" or "nan", no locale.
bool ParseNumber(std::string_view text, double& out) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" do not.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != text.size()) return false;
    double value = 0.0;
    // The scan above settles the form, since from_chars alone would also take "inf" and "nan".
    // What is left to catch here is range: 1e999 has a valid form but comes back as an error.
    // `out` is written only on success.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    // The smallest code point that needs a sequence of this length; anything below it is an
    // overlong encoding. The bytes C0 80 decode to 0, which is under 0x80, and are refused.
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = c & 0x07;
    else return 0;
    // Must come before the loop, which reads the n - 1 bytes after the first without a bounds
    // check.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, which is
        // above the three-byte minimum of 0x800.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Besides overlong forms, this refuses values past the end of Unicode and the surrogate range,
    // which UTF-8 may not encode.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Why a line is not text, or empty when it is.
std::string NotText(std::string_view line) {
    // Moves on by whole sequences, so a continuation byte is not mistaken for the start of a
    // character. Tab is let through because it separates words; a carriage return inside the line
    // is refused, as Read strips just one from the end.
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "not a text line (control byte 0x%02X)", c);
            return buffer;
        }
        const std::size_t n = Utf8Length(line, i);
        if (n == 0) return "not a text line (invalid UTF-8)";
        i += n;
    }
    return {};
}

// At most this much of a user's text is quoted back in a message.
std::string Quote(std::string_view text) {
    constexpr std::size_t kMax = 40;
    // The limit is in bytes, not characters. If a three-byte character fills bytes 39 to 41, the
    // cut moves from 40 back to 39 and the whole character is dropped.
    std::size_t cut = std::min(text.size(), kMax);
    // Never cut a UTF-8 sequence in two: back up to the start of the one at the cut.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string out = "'";
    out += text.substr(0, cut);
    if (text.size() > cut) out += "...";
    return out + "'";
}

// Gives access to a line's words by index. It holds a view, so the text behind the line must
// outlive it. word() does not check its index: callers compare with count() first.
class LineReader {
public:
    LineReader(std::string_view line, std::vector<Word> words) : line_(line), words_(std::move(words)) {}

    std::size_t count() const { return words_.size(); }
    std::string_view word(std::size_t i) const { return line_.substr(words_[i].begin, words_[i].end - words_[i].begin); }
    // Words first..last (inclusive) with the spacing between them kept.
    std::string Span(std::size_t first, std::size_t last) const {
        // An empty range is a normal case: `6 host A B` has four words, so its text is Span(4, 3),
        // which is empty.
        if (first > last || last >= words_.size()) return {};
        return std::string(line_.substr(words_[first].begin, words_[last].end - words_[first].begin));
    }

private:
    std::string_view line_;
    std::vector<Word> words_;
};

// Parses one line that holds words; false with the reason.
bool ParseStep(const LineReader& words, ScriptStep& step, std::string& reason) {
    // Word 0 can be read without a check because Read skips lines that hold no words. On failure
    // the step may be partly filled, and Read drops it.
    if (!ParseNumber(words.word(0), step.seconds)) {
        reason = "the time " + Quote(words.word(0)) + " is not a finite decimal number of seconds";
        return false;
    }
    if (step.seconds < 0.0 || step.seconds > ScriptReader::MaxSeconds) {
        reason = "the time " + Quote(words.word(0)) + " is outside 0..86400 seconds";
        return false;
    }
    if (words.count() < 2) {
        reason = "a time without an action";
        return false;
    }
    const std::string_view action = words.word(1);
    const std::size_t args = words.count() - 2;
    // The two count checks must pass before an action reads its arguments, since words are fetched
    // by index without a bounds check.
    auto exactly = [&](std::size_t n, const char* usage) {
        if (args == n) return true;
        reason = std::string(usage) + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") +
                 ", not " + std::to_string(args);
        return false;
    };
    auto atLeast = [&](std::size_t n, const char* usage) {
        if (args >= n) return true;
        reason = std::string(usage) + " takes at least " + std::to_string(n) +
                 (n == 1 ? " argument" : " arguments") + ", not " + std::to_string(args);
        return false;
    };
    // The game takes these values as single-precision floats: a number past their range
    // would reach it as an infinity.
    auto number = [&](std::size_t index, const char* what, double& out) {
        if (!ParseNumber(words.word(index), out)) {
            reason = std::string(what) + " " + Quote(words.word(index)) + " is not a finite decimal number";
            return false;
        }
        if (std::fabs(out) > static_cast<double>(FLT_MAX)) {
            reason = std::string(what) + " " + Quote(words.word(index)) + " is beyond the range of a float";
            return false;
        }
        return true;
    };

    if (action == "axis") {
        step.action = ScriptAction::Axis;
        if (!exactly(2, "axis NAME VALUE")) return false;
        step.name = words.word(2);
        return number(3, "the axis value", step.x);
    }
    if (action == "press" || action == "release") {
        step.action = action == "press" ? ScriptAction::Press : ScriptAction::Release;
        if (!exactly(1, action == "press" ? "press NAME" : "release NAME")) return false;
        step.name = words.word(2);
        return true;
    }
    if (action == "tap") {
        step.action = ScriptAction::Tap;
        if (!atLeast(1, "tap PATH")) return false;
        // The path is the rest of the line, so `2 tap Canvas/Main Menu/Play` needs no quoting.
        step.name = words.Span(2, words.count() - 1);
        return true;
    }
    if (action == "drag") {
        step.action = ScriptAction::Drag;
        if (!atLeast(4, "drag PATH DX DY SECONDS")) return false;
        const std::size_t n = words.count();
        // The numbers are counted from the end because the path may hold spaces. In `3 drag
        // Canvas/My Stick 0 120 0.5` n is 7, so the path is words 2 to 3 and the numbers are words
        // 4 to 6. At least four arguments make n at least 6, which leaves one word or more for the
        // path.
        step.name = words.Span(2, n - 4);
        if (!number(n - 3, "the drag's DX", step.x) || !number(n - 2, "the drag's DY", step.y) ||
            !number(n - 1, "the drag's SECONDS", step.duration))
            return false;
        if (step.duration <= 0.0 || step.duration > ScriptReader::MaxSeconds) {
            reason = "the drag's SECONDS " + Quote(words.word(n - 1)) + " is not above 0 and at most 86400";
            return false;
        }
        return true;
    }
    if (action == "key") {
        step.action = ScriptAction::Key;
        if (!exactly(1, "key CODE")) return false;
        auto key = platform::KeyCodeFromName(words.word(2));
        // None is refused even when it is given by name, as it stands for no key in a step.
        if (!key || *key == platform::KeyCode::None) {
            reason = "unknown key code " + Quote(words.word(2));
            return false;
        }
        step.key = *key;
        return true;
    }
    if (action == "touch") {
        step.action = ScriptAction::Touch;
        if (!exactly(2, "touch X Y")) return false;
        return number(2, "the touch's X", step.x) && number(3, "the touch's Y", step.y);
    }
    if (action == "host") {
        step.action = ScriptAction::Host;
        if (!atLeast(2, "host OBJECT METHOD TEXT")) return false;
        step.name = words.word(2);
        step.method = words.word(3);
        step.text = words.Span(4, words.count() - 1);
        return true;
    }
    if (action == "place") {
        step.action = ScriptAction::Place;
        if (!exactly(3, "place X Z HEADING")) return false;
        return number(2, "the place's X", step.x) && number(3, "the place's Z", step.y) &&
               number(4, "the place's HEADING", step.heading);
    }
    if (action == "clock") {
        step.action = ScriptAction::Clock;
        // The number of arguments tells the two forms apart: a date and a time are two words, a
        // move is one.
        if (args == 2) {
            const std::string when = std::string(words.word(2)) + " " + std::string(words.word(3));
            const std::optional<platform::DateTime> local = platform::DateTime::ParseExact(when, "yyyy-MM-dd HH:mm");
            if (!local) {
                reason = "the clock's " + Quote(when) + " is not a date and time YYYY-MM-DD HH:MM";
                return false;
            }
            // The player parses this text again with the same format, so it is stored as the
            // parsed value prints. A filled text also marks the step as setting the clock, not
            // moving it.
            step.text = local->ToString("yyyy-MM-dd HH:mm");
            return true;
        }
        if (!exactly(1, "clock YYYY-MM-DD HH:MM or clock +N(d|h|m|s)")) return false;
        const std::string_view move = words.word(2);
        // A move needs at least a sign, a digit and a unit. Anything shorter gets no unit, so
        // perUnit stays 0 and the test below refuses it before looking at single characters.
        const char unit = move.size() >= 3 ? move.back() : '\0';
        double perUnit = 0.0;
        if (unit == 'd') perUnit = 86400.0;
        else if (unit == 'h') perUnit = 3600.0;
        else if (unit == 'm') perUnit = 60.0;
        else if (unit == 's') perUnit = 1.0;
        double amount = 0.0;
        // ParseNumber accepts a '-' of its own, so the test of move[1] is what stops a second
        // sign, as in "+-5m".
        if (perUnit == 0.0 || (move[0] != '+' && move[0] != '-') ||
            !ParseNumber(move.substr(1, move.size() - 2), amount) || move[1] == '-') {
            reason = "the clock's move " + Quote(move) + " is not +N or -N followed by d, h, m or s";
            return false;
        }
        // For "-1.5h" the middle part is 1.5, so x becomes -1.5 * 3600 = -5400 seconds. The text
        // stays empty, which is how the player knows this form.
        step.x = (move[0] == '-' ? -amount : amount) * perUnit;
        if (std::fabs(step.x) > ScriptReader::MaxClockDays * 86400.0) {
            reason = "the clock's move " + Quote(move) + " is more than 3650 days";
            return false;
        }
        return true;
    }
    if (action == "expect") {
        step.action = ScriptAction::Expect;
        if (!atLeast(1, "expect TEXT")) return false;
        step.text = words.Span(2, words.count() - 1);
        return true;
    }
    reason = "unknown action " + Quote(action) +
             " (axis, press, release, tap, drag, key, touch, host, place, clock or expect)";
    return false;
}

} // namespace

const char* ScriptActionName(ScriptAction action) {
    switch (action) {
        case ScriptAction::Axis: return "axis";
        case ScriptAction::Press: return "press";
        case ScriptAction::Release: return "release";
        case ScriptAction::Tap: return "tap";
        case ScriptAction::Drag: return "drag";
        case ScriptAction::Key: return "key";
        case ScriptAction::Touch: return "touch";
        case ScriptAction::Host: return "host";
        case ScriptAction::Place: return "place";
        case ScriptAction::Clock: return "clock";
        case ScriptAction::Expect: return "expect";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::string ScriptError::Message() const {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
}

bool ScriptReader::Read(std::string_view text, const std::string& file, Script& out, ScriptError& error) {
    // Built aside so that a refused script leaves the caller nothing to play.
    out = Script{};
    // A refused script still carries its file name, but no steps.
    out.file = file;
    Script script = out;
    error = ScriptError{file, 0, {}};
    if (text.size() > MaxBytes) {
        error.reason = "the script is larger than " + std::to_string(MaxBytes) + " bytes";
        return false;
    }
    // A byte-order mark, as some editors write one, is not part of the first line.
    std::size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    int lineNumber = 0;
    double lastSeconds = 0.0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Steps over the newline. On a last line without one, pos ends up past the size and the
        // loop stops; a newline at the very end of the text does not count as one more line.
        pos = end + 1;
        ++lineNumber;
        // Set before the checks below, so that each failure from here on names its line.
        error.line = lineNumber;
        if (lineNumber > MaxLines) {
            error.reason = "the script has more than " + std::to_string(MaxLines) + " lines";
            return false;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (auto why = NotText(line); !why.empty()) {
            error.reason = why;
            return false;
        }
        LineReader words(line, SplitWords(line));
        // Blank and comment lines add no step, though they had to pass the text check above.
        if (words.count() == 0) continue;
        ScriptStep step;
        step.line = lineNumber;
        if (!ParseStep(words, step, error.reason)) return false;
        // Equal times are allowed, and such steps keep their order in the file. The first step
        // passes because ParseStep has refused negative times.
        if (step.seconds < lastSeconds) {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, "the time %g s comes before the previous line's %g s", step.seconds,
                          lastSeconds);
            error.reason = buffer;
            return false;
        }
        lastSeconds = step.seconds;
        script.steps.push_back(std::move(step));
    }
    // Clears the file name and the last line number, so that success leaves no trace of an error.
    error = ScriptError{};
    out = std::move(script);
    return true;
}

bool ScriptReader::ReadFile(const std::string& path, Script& script, ScriptError& error) {
    script = Script{};
    error = ScriptError{path, 0, {}};
    // With an error code, exists and is_regular_file answer false on a failure instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error.reason = "no such script file";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        error.reason = "the script is not a regular file";
        return false;
    }
    // Binary mode keeps the bytes as stored, so the size measured below matches what is read; Read
    // deals with CRLF itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error.reason = "cannot open the script file";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which would turn into a huge value in the unsigned comparison
    // below.
    if (size < 0) {
        error.reason = "cannot read the script file";
        return false;
    }
    // Checked before the buffer is allocated. Read repeats the check for callers that pass text
    // directly.
    if (static_cast<unsigned long long>(size) > MaxBytes) {
        error.reason = "the script is larger than " + std::to_string(MaxBytes) + " bytes";
        return false;
    }
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A read that ends short fails the stream too, so a file that shrank in the meantime is
    // refused, not played with zero bytes at its end.
    if (size > 0 && !in.read(text.data(), size)) {
        error.reason = "cannot read the script file";
        return false;
    }
    return Read(text, path, script, error);
}

} // namespace app

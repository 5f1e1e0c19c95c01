/*
 * Checks how the reader turns script text into timed steps, or refuses it with a line number and a
 * reason. The accepted cases pin which fields each action fills and how spacing, comments, line
 * ends and a byte-order mark are treated. The refused cases run through a table that also requires
 * the script to stay empty. The last tests cover shortened quotes in reasons, the limits on lines
 * and bytes, and reading from disk, where faults of the file itself carry no line number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/script_reader.h"

namespace {

using app::Script;
using app::ScriptAction;
using app::ScriptError;
using app::ScriptReader;

// Reads text that must be valid, under the fixed name "s.txt". A failure is recorded without
// stopping the caller, so callers assert the number of steps before they index into them.
Script ReadOk(const std::string& text) {
    Script script;
    ScriptError error;
    EXPECT_TRUE(ScriptReader::Read(text, "s.txt", script, error)) << error.Message();
    return script;
}

TEST(ScriptReader, ReadsEveryActionWithItsArguments) {
    const Script script = ReadOk(
        "# a session\n"
        "0     axis Horizontal -0.5\n"
        "0.25  press Jump   # held a quarter second\n"
        "0.5   release Jump\n"
        "1     tap Canvas/Menu Panel/Play Button\n"
        "1.5   drag Canvas/Stick  Pad 10 -120.5 0.75\n"
        "2     key Escape\n"
        "2     touch 640 360\n"
        "3e0   host AdsManager onVideoComplete   rewarded video\n"
        "3     host AdsManager onClose\n"
        "\t4   expect HUD:  Player   #1 died\n"
        "5     place -120.5 300 270\n"
        "6     clock 2026-06-02 08:05\n"
        "6     clock +1d\n"
        "6     clock -1.5h\n"
        "6     clock +90m\n"
        "6     clock +30s\n");
    // Seventeen lines give sixteen steps, because the comment line yields none. The assertion also
    // guards the indexing below.
    ASSERT_EQ(script.steps.size(), 16u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].action, ScriptAction::Axis);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[0].name, "Horizontal");
    EXPECT_DOUBLE_EQ(s[0].x, -0.5);
    EXPECT_EQ(s[1].action, ScriptAction::Press);
    EXPECT_DOUBLE_EQ(s[1].seconds, 0.25);
    EXPECT_EQ(s[1].name, "Jump");
    EXPECT_EQ(s[2].action, ScriptAction::Release);
    // Paths and texts keep their inner spacing; a drag's path is all before its numbers.
    EXPECT_EQ(s[3].action, ScriptAction::Tap);
    EXPECT_EQ(s[3].name, "Canvas/Menu Panel/Play Button");
    EXPECT_EQ(s[4].action, ScriptAction::Drag);
    // The last three words are taken as DX, DY and SECONDS and the rest is the path, with its two
    // inner spaces intact.
    EXPECT_EQ(s[4].name, "Canvas/Stick  Pad");
    EXPECT_DOUBLE_EQ(s[4].x, 10.0);
    EXPECT_DOUBLE_EQ(s[4].y, -120.5);
    EXPECT_DOUBLE_EQ(s[4].duration, 0.75);
    EXPECT_EQ(s[5].action, ScriptAction::Key);
    EXPECT_EQ(s[5].key, platform::KeyCode::Escape);
    EXPECT_EQ(s[6].action, ScriptAction::Touch);
    EXPECT_DOUBLE_EQ(s[6].x, 640.0);
    EXPECT_DOUBLE_EQ(s[6].y, 360.0);
    EXPECT_EQ(s[7].action, ScriptAction::Host);
    // The time was written "3e0": exponent form is accepted, while hexadecimal is refused in the
    // table further down.
    EXPECT_DOUBLE_EQ(s[7].seconds, 3.0);
    EXPECT_EQ(s[7].name, "AdsManager");
    EXPECT_EQ(s[7].method, "onVideoComplete");
    // The spaces between the method and the text are skipped; the text starts at its first word.
    EXPECT_EQ(s[7].text, "rewarded video");
    // The text of a host message is optional and stays empty when left out.
    EXPECT_EQ(s[8].text, "");
    // '#' inside a word is text; at the start of a word it starts a comment.
    EXPECT_EQ(s[9].action, ScriptAction::Expect);
    // "#1" starts a word, so " #1 died" is cut as a comment and the spaces before it go too. The
    // two spaces after "HUD:" are inside the text and stay.
    EXPECT_EQ(s[9].text, "HUD:  Player");
    EXPECT_EQ(s[9].line, 11);
    EXPECT_EQ(s[10].action, ScriptAction::Place);
    EXPECT_DOUBLE_EQ(s[10].x, -120.5);
    // The second number of a place step is its Z in the script's syntax, but it is stored in `y`.
    EXPECT_DOUBLE_EQ(s[10].y, 300.0);
    EXPECT_DOUBLE_EQ(s[10].heading, 270.0);
    // The clock: a local date and time to show, or a move in seconds.
    EXPECT_EQ(s[11].action, ScriptAction::Clock);
    EXPECT_EQ(s[11].text, "2026-06-02 08:05");
    // An empty text marks a move of the clock, with the seconds in `x`; a filled one is a date and
    // time to show. The units are multiplied out: +1d is 86400, -1.5h is -1.5 * 3600 = -5400, and
    // +90m is 90 * 60 = 5400.
    EXPECT_TRUE(s[12].text.empty());
    EXPECT_DOUBLE_EQ(s[12].x, 86400.0);
    EXPECT_DOUBLE_EQ(s[13].x, -5400.0);
    EXPECT_DOUBLE_EQ(s[14].x, 5400.0);
    EXPECT_DOUBLE_EQ(s[15].x, 30.0);
    // The script ends at the time of its last step, here the clock steps at 6.
    EXPECT_DOUBLE_EQ(script.EndSeconds(), 6.0);
}

TEST(ScriptReader, AcceptsEmptyScriptsCommentsAndWindowsLineEnds) {
    // An empty script is valid and simply has no steps.
    EXPECT_TRUE(ReadOk("").steps.empty());
    EXPECT_TRUE(ReadOk("\n\n   \n# only comments\n  # and more").steps.empty());
    const Script script = ReadOk("0 expect a b\r\n1 expect x#y\r\n");
    ASSERT_EQ(script.steps.size(), 2u);
    // The carriage return belongs to the line end; left in place it would become part of the text,
    // and the expectation would never match a log line without it.
    EXPECT_EQ(script.steps[0].text, "a b");
    EXPECT_EQ(script.steps[1].text, "x#y");

    // A byte-order mark opens the file, not its first line's time; anywhere else it is text.
    const Script marked = ReadOk("\xEF\xBB\xBF" "0.5 expect a\r\n1 expect \xEF\xBB\xBF" "b\r\n");
    ASSERT_EQ(marked.steps.size(), 2u);
    EXPECT_DOUBLE_EQ(marked.steps[0].seconds, 0.5);
    // The literal is split because a hex escape runs on through every hex digit that follows, and
    // 'b' is one.
    EXPECT_EQ(marked.steps[1].text, "\xEF\xBB\xBF" "b");
    Script script2;
    ScriptError error;
    // On the second line the mark becomes part of the time word, which then is no number, so the
    // line is refused.
    EXPECT_FALSE(ScriptReader::Read("0 expect a\n\xEF\xBB\xBF" "1 expect b\n", "s.txt", script2, error));
    EXPECT_EQ(error.line, 2) << error.Message();
}

// Every malformed line is refused with its line number and a reason naming the fault.
TEST(ScriptReader, RefusesMalformedLinesWithTheLineAndReason) {
    struct Case {
        // A std::string and not a char pointer, because one case holds a zero byte; its explicit
        // length of 13 keeps the text after that byte.
        std::string text;
        int line;
        // A part of the expected reason, so a row can pin only the words that matter to it.
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"0 jump\n", 1, "unknown action 'jump'"},
        {"# c\n0 expect ok\n1\n", 3, "a time without an action"},
        {"abc press Jump\n", 1, "the time 'abc' is not a finite decimal number"},
        {"nan press Jump\n", 1, "the time 'nan'"},
        {"inf press Jump\n", 1, "the time 'inf'"},
        {"0x10 press Jump\n", 1, "the time '0x10'"},
        {"1e999 press Jump\n", 1, "the time '1e999'"},
        {"-1 press Jump\n", 1, "outside 0..86400"},
        {"90000 press Jump\n", 1, "outside 0..86400"},
        {"1,5 press Jump\n", 1, "the time '1,5'"},
        {"2 press Jump\n1 release Jump\n", 2, "comes before the previous line"},
        {"0 axis Horizontal\n", 1, "axis NAME VALUE takes 2 arguments, not 1"},
        {"0 axis Horizontal 1 2\n", 1, "takes 2 arguments, not 3"},
        {"0 axis Horizontal nan\n", 1, "the axis value 'nan' is not a finite decimal number"},
        {"0 axis Horizontal 1e400\n", 1, "the axis value '1e400'"},
        {"0 press\n", 1, "press NAME takes 1 argument, not 0"},
        {"0 release A B\n", 1, "release NAME takes 1 argument, not 2"},
        {"0 tap\n", 1, "tap PATH takes at least 1 argument, not 0"},
        {"0 drag Canvas/Stick 1 2\n", 1, "drag PATH DX DY SECONDS takes at least 4 arguments, not 3"},
        {"0 drag Canvas/Stick x 2 1\n", 1, "the drag's DX 'x'"},
        {"0 drag Canvas/Stick 1 2 0\n", 1, "the drag's SECONDS '0' is not above 0"},
        {"0 drag Canvas/Stick 1 2 -1\n", 1, "the drag's SECONDS '-1'"},
        {"0 key\n", 1, "key CODE takes 1 argument, not 0"},
        {"0 key NoSuchKey\n", 1, "unknown key code 'NoSuchKey'"},
        {"0 key None\n", 1, "unknown key code 'None'"},
        {"0 touch 1\n", 1, "touch X Y takes 2 arguments, not 1"},
        {"0 touch 1 inf\n", 1, "the touch's Y 'inf'"},
        {"0 host AdsManager\n", 1, "host OBJECT METHOD TEXT takes at least 2 arguments, not 1"},
        // Finite as doubles, but infinite once the game takes them as floats.
        {"0 axis Horizontal 1e300\n", 1, "the axis value '1e300' is beyond the range of a float"},
        {"0 axis Horizontal -3.5e38\n", 1, "the axis value '-3.5e38' is beyond the range of a float"},
        {"0 touch 1e39 0\n", 1, "the touch's X '1e39' is beyond the range of a float"},
        {"0 drag Canvas/Stick 1 -1e300 1\n", 1, "the drag's DY '-1e300' is beyond the range of a float"},
        {"0 expect a\r\n1 expect b\r\n0.5 expect c\r\n", 3, "comes before the previous line"},
        {"0 expect\n", 1, "expect TEXT takes at least 1 argument, not 0"},
        {"0 place 1 2\n", 1, "place X Z HEADING takes 3 arguments, not 2"},
        {"0 place 1 2 3 4\n", 1, "place X Z HEADING takes 3 arguments, not 4"},
        {"0 place 1 nan 0\n", 1, "the place's Z 'nan' is not a finite decimal number"},
        {"0 place 1e39 0 0\n", 1, "the place's X '1e39' is beyond the range of a float"},
        {"0 place 0 0 east\n", 1, "the place's HEADING 'east'"},
        {"0 clock\n", 1, "clock YYYY-MM-DD HH:MM or clock +N(d|h|m|s) takes 1 argument, not 0"},
        {"0 clock 2026-02-30 08:00\n", 1, "the clock's '2026-02-30 08:00' is not a date and time"},
        {"0 clock 2026-06-02 25:00\n", 1, "is not a date and time YYYY-MM-DD HH:MM"},
        {"0 clock tomorrow\n", 1, "the clock's move 'tomorrow' is not +N or -N"},
        {"0 clock 1d\n", 1, "the clock's move '1d' is not +N or -N"},
        {"0 clock +1w\n", 1, "the clock's move '+1w'"},
        {"0 clock +-1d\n", 1, "the clock's move '+-1d'"},
        {"0 clock +nand\n", 1, "the clock's move '+nand'"},
        {"0 clock +3651d\n", 1, "is more than 3650 days"},
        {"0 expect # only a comment\n", 1, "expect TEXT takes at least 1 argument"},
        {"0 expect a\n1 expect \x01 b\n", 2, "not a text line (control byte 0x01)"},
        {std::string("0 expect a\0b\n", 13), 1, "control byte 0x00"},
        {"0 expect \xff\xfe\n", 1, "invalid UTF-8"},
        {"0 expect \xc0\xaf\n", 1, "invalid UTF-8"},   // an overlong '/'
        {"0 expect \xed\xa0\x80\n", 1, "invalid UTF-8"},   // a surrogate
    };
    for (const auto& c : cases) {
        Script script;
        ScriptError error;
        EXPECT_FALSE(ScriptReader::Read(c.text, "bad.txt", script, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.Message();
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.text << " -> " << error.Message();
        // rfind with position 0 can match only at the start, so this requires the message to begin
        // with file, line and colon, as in "bad.txt:3: ".
        EXPECT_EQ(error.Message().rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u) << error.Message();
        EXPECT_TRUE(script.steps.empty()) << "a refused script plays nothing: " << c.text;
    }
}

TEST(ScriptReader, KeepsUtf8TextAndQuotesLongWordsShortened) {
    const Script script = ReadOk("0 expect Héros — 英雄\n");
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].text, "Héros — 英雄");

    Script bad;
    ScriptError error;
    // The long word stands where the action belongs, so the reason quotes it as an unknown action.
    // The bound of 200 covers the whole reason, including the words around the quote.
    ASSERT_FALSE(ScriptReader::Read("0 " + std::string(5000, 'x') + "\n", "s.txt", bad, error));
    EXPECT_LT(error.reason.size(), 200u) << "a reason quotes at most the start of a long word";

    // A shortened quote never ends inside a character: the reason stays UTF-8 text.
    ASSERT_FALSE(ScriptReader::Read("0 ab" + [] {
        std::string word;
        // Each character takes three bytes, and the "ab" in front shifts them, so characters end
        // at byte 2, 5, 8 and so on. A cut at a fixed length divisible by three, such as 60, would
        // fall inside a character.
        for (int i = 0; i < 100; ++i) word += "\xE8\x8B\xB1";   // 英
        return word;
    }() + "\n", "s.txt", bad, error));
    // Keeps everything before the dots, which is the wording of the reason followed by the
    // shortened word.
    const std::string quoted = error.reason.substr(0, error.reason.find("..."));
    // The reader itself serves as the UTF-8 check: it refuses invalid bytes in an expect text, so
    // accepting the quote proves that the cut fell between two characters.
    EXPECT_TRUE(ScriptReader::Read("0 expect " + quoted + "\n", "q.txt", bad, error))
        << "the quoted start of the word is valid text: " << error.Message();
}

TEST(ScriptReader, RefusesScriptsAboveTheLineAndSizeLimits) {
    std::string text;
    // Exactly the limit is accepted, and the newline after the last step does not count as one
    // more line.
    for (int i = 0; i < ScriptReader::MaxLines; ++i) text += "0 expect x\n";
    EXPECT_EQ(ReadOk(text).steps.size(), static_cast<size_t>(ScriptReader::MaxLines));

    std::string longer;
    for (int i = 0; i < 100000; ++i) longer += "0 expect x\n";
    Script script;
    ScriptError error;
    ASSERT_FALSE(ScriptReader::Read(longer, "long.txt", script, error));
    // The error points at the first line over the limit and not at the end of the text. The number
    // in the reason below is written out, so a change of MaxLines has to be followed there.
    EXPECT_EQ(error.line, ScriptReader::MaxLines + 1);
    EXPECT_NE(error.reason.find("more than 10000 lines"), std::string::npos) << error.Message();

    // This text breaks the line limit as well: the accepted script above is 11 bytes times
    // MaxLines, so MaxBytes is larger than MaxLines. Getting the size reason shows that the size
    // is judged before the lines.
    const std::string huge(ScriptReader::MaxBytes + 1, '\n');
    ASSERT_FALSE(ScriptReader::Read(huge, "huge.txt", script, error));
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.reason.find("larger than"), std::string::npos) << error.Message();
}

TEST(ScriptReader, ReadsFilesAndRefusesMissingOrUnreadableOnes) {
    const std::filesystem::path dir = testing::TempDir() + "script_reader_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.txt").string();
    std::ofstream(good) << "0 press Jump\n0.5 release Jump\n";
    Script script;
    ScriptError error;
    ASSERT_TRUE(ScriptReader::ReadFile(good, script, error)) << error.Message();
    EXPECT_EQ(script.steps.size(), 2u);
    // The script keeps the path as it was passed in, the name that messages about its steps can
    // use.
    EXPECT_EQ(script.file, good);

    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {(dir / "missing.txt").string(), "no such script file"},
        {dir.string(), "not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ScriptReader::ReadFile(c.path, script, error)) << c.path;
        // A fault of the file itself gives "path: reason" with no line number between them, unlike
        // the malformed lines above.
        EXPECT_EQ(error.Message(), c.path + ": " + error.reason);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Message();
    }

    const std::string binary = (dir / "binary.bin").string();
    {
        // The enclosing block closes the stream, which flushes the bytes before the file is read
        // back. Binary mode keeps them unchanged.
        std::ofstream out(binary, std::ios::binary);
        for (int i = 0; i < 256; ++i) out.put(static_cast<char>(i));
    }
    EXPECT_FALSE(ScriptReader::ReadFile(binary, script, error));
    EXPECT_EQ(error.line, 1);
    EXPECT_NE(error.reason.find("not a text line"), std::string::npos) << error.Message();
    std::filesystem::remove_all(dir);
}

} // namespace

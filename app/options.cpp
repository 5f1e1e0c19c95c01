/*
 * Turns the command line into Options and gets the data folder ready. ParseOptions walks the
 * arguments once, checking each value as it is taken, and looks for options that exclude each
 * other only after the loop, so their order does not matter. Parsing never touches the disk;
 * PrepareDataFolder is a separate step that does. Both report failure by returning false with a
 * message in `error`, and the caller must then stop, as Options may be half filled.
 */
#include "app/options.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "content/samples/sample_scenes.h"

namespace app {

namespace {
// Accepts the text only if strtod uses all of it: "2.5" passes, while "2.5s" stops at the s and
// fails. "nan" and "inf" parse without an error, hence the finite test. `out` is written only on
// success.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale value would
    // reject a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}
// Reads into a wider type and then checks the int range: 2147483648 parses but is refused instead
// of wrapping. Base 10 makes "0x10" fail at the x.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno || *end || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
} // namespace

std::string Usage() {
    std::string usage =
           "usage: city [--new-game] [--script FILE | --demo] [--scene NAME] [--trace] [--seconds N]\n"
           "            [--data DIR] [--locale EN|CN] [--seed N] [--help]\n"
           "  --new-game      once the menu is up, start a new game (the saved progress is cleared,\n"
           "                  the settings kept) and play on in \"Game\"\n"
           "  --script FILE   play the scripted session in FILE once the menu (or the game) is up\n"
           "  --demo          play the built-in demo session (assets/sessions/demo.txt), a new\n"
           "                  game in a fresh data folder of its own unless --data is given\n"
           "  --trace         print a line per second of game time: the hero's position, move\n"
           "                  state and health, the camera mode and the active scene\n"
           "  --seconds N     game time to play once the menu (or the game) is up, in seconds\n"
           "                  (default 10, or to a script's last line), at 60 frames a second\n"
           "  --data DIR      the persistent data folder (default: the user's data folder)\n"
           "  --locale EN|CN  the build's locale area (default EN)\n"
           "  --seed N        the random seed (default 1)\n"
           "  --scene NAME    open a camera sample scene instead of the game and play it for\n"
           "                  --seconds (a --script plays in it too); the sample scenes:\n";
    // The list comes from the same table that IsSampleScene searches, so the help names exactly
    // the scenes that --scene accepts.
    for (const auto& sample : content::samples::SampleScenes())
        usage += "                    " + std::string(sample.name) + " - " + sample.about + "\n";
    return usage;
}

bool IsSampleScene(const std::string& name) {
    for (const auto& sample : content::samples::SampleScenes())
        if (name == sample.name) return true;
    return false;
}

// Anything but "CN" gives 0; ParseOptions lets only EN and CN through.
int HostLanguageType(const std::string& locale) { return locale == "CN" ? 1 : 0; }

bool PrepareDataFolder(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    // The error_code overloads report failures here instead of throwing, so they can become a
    // message for the user.
    std::error_code ec;
    // status follows symbolic links, so a link to a folder counts as a folder.
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        error = "--data names '" + dir + "', which is not a folder";
        return false;
    }
    if (!fs::exists(status)) {
        fs::create_directories(dir, ec);
        // The result is judged by asking again whether the folder is there, not by the return
        // value of create_directories, which is also false when nothing had to be made. If
        // creation failed, the second test is skipped and ec keeps the cause for the message.
        if (ec || !fs::is_directory(dir, ec)) {
            error = "--data folder '" + dir + "' cannot be created" + (ec ? ": " + ec.message() : std::string());
            return false;
        }
    }
    // Writing is the only sure test: permissions, a read-only mount and quotas all show here.
    std::string probe = (fs::path(dir) / ".city-write-test-XXXXXX").string();
    // mkstemp writes the chosen name over the X's, so it needs the string's own buffer, and probe
    // then holds the real name for the removal below. It creates a new file and never opens an
    // existing one.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "--data folder '" + dir + "' cannot be written: " + std::generic_category().message(errno);
        return false;
    }
    ::close(fd);
    // A failed removal is ignored: the folder has already proved writable.
    fs::remove(probe, ec);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i past the value so the loop does not read it as an option. The next argument is
        // taken whatever it looks like, which lets "--seed -5" work.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--new-game") {
            options.newGame = true;
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            // ParseDouble has already refused NaN, which would slip through both comparisons. At
            // 60 frames a second the upper bound is 5184000 frames, well within an int.
            if (!ParseDouble(v, options.seconds) || options.seconds < 0 || options.seconds > 86400) {
                error = "--seconds takes a number of seconds from 0 to 86400, not '" + v + "'";
                return false;
            }
            // Tells a given "--seconds 10" from the default of 10: a script otherwise sets the
            // length itself.
            options.secondsGiven = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
            // An empty argument is still a value to the lambda. It is refused here because an
            // empty path means elsewhere that no script was asked for.
            if (options.script.empty()) {
                error = "--script needs a file";
                return false;
            }
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--data") {
            if (!value(options.dataDir)) return false;
            // Likewise, an empty folder name would read as the option not being given, and the
            // default folder would be used.
            if (options.dataDir.empty()) {
                error = "--data needs a folder";
                return false;
            }
        } else if (arg == "--locale") {
            if (!value(v)) return false;
            if (v != "EN" && v != "CN") {
                error = "--locale takes EN or CN, not '" + v + "'";
                return false;
            }
            options.locale = v;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseInt(v, options.seed)) {
                error = "--seed takes an integer, not '" + v + "'";
                return false;
            }
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
            // The match is exact, including case; the message lists the valid names so the user
            // can correct it.
            if (!IsSampleScene(options.scene)) {
                std::string names;
                for (const auto& sample : content::samples::SampleScenes())
                    names += (names.empty() ? "" : ", ") + std::string(sample.name);
                error = "--scene: there is no sample scene '" + options.scene + "'; the sample scenes are " + names;
                return false;
            }
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    // A --script is allowed with --scene, but a new game needs the menu, which a sample scene
    // never opens.
    if (!options.scene.empty() && (options.demo || options.newGame)) {
        error = "--scene opens a sample scene instead of the game; it does not go with --demo or --new-game";
        return false;
    }
    // The demo's file takes precedence when the session is chosen, so without this check the named
    // script would be silently ignored.
    if (options.demo && !options.script.empty()) {
        error = "--demo and --script each name a session; give one";
        return false;
    }
    return true;
}

} // namespace app

#pragma once
#include <string>

namespace app {

struct Options {
    double seconds = 10.0;     // game time to play
    std::string dataDir;       // persistent data folder; empty: the user's data folder
    std::string locale = "EN"; // EN or CN
    int seed = 1;
    bool newGame = false;      // start a new game from the menu once it is up
    bool secondsGiven = false; // --seconds was given (a script otherwise plays to its last line)
    std::string script;        // the scripted session to play; empty: none
    bool demo = false;         // play the built-in demo session (assets/sessions/demo.txt)
    bool trace = false;        // print a line per second of game time about the hero and camera
    bool help = false;
    std::string scene;         // a camera sample scene to open instead of the game; empty: none
};

// Parses the command line; false with a reason for a bad argument.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string Usage();
// Whether NAME is one of the camera sample scenes that --scene opens.
bool IsSampleScene(const std::string& name);

// Makes sure the --data folder exists (creating it) and can be written; false with a reason
// when it names a file or a folder that cannot be created or written.
bool PrepareDataFolder(const std::string& dir, std::string& error);

// What the simulated host answers to the language query for a locale: 1 for CN (Chinese),
// 0 for EN (English), as the Android host reports them.
int HostLanguageType(const std::string& locale);

} // namespace app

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
};

// Parses the command line; false with a reason for a bad argument.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string Usage();

} // namespace app

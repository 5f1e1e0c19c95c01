#pragma once
// Runs the built `city` executable with arguments and collects what it prints, for the tests
// that play it as a user would.
#include <sys/wait.h>

#include <cstdio>
#include <string>

// The build names the executable (tests/CMakeLists.txt); without it these tests would compile
// to nothing and pass without playing anything.
#ifndef CITY_EXE
#error "CITY_EXE must name the built city executable"
#endif

namespace app_tests {

struct RunResult {
    int status = -1;   // the exit status, -1 when it did not exit normally
    std::string out;
};

enum class Streams { StdoutOnly, StdoutAndStderr };

// `environment`, when given, is a list of NAME=value settings for this run only.
inline RunResult RunCity(const std::string& arguments, Streams streams, const std::string& environment = "") {
    const std::string cmd = (environment.empty() ? std::string() : "env " + environment + " ") + std::string(CITY_EXE) +
                            " " + arguments + (streams == Streams::StdoutOnly ? " 2>/dev/null" : " 2>&1");
    RunResult result;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return result;
    char buffer[1024];
    while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace app_tests

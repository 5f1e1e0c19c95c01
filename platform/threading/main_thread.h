#pragma once
#include <thread>

namespace platform {

// The thread the engine runs on: the one that initialised the program's statics (the
// process's first thread). Facilities that may be called from other threads use it to
// decide what they can do at once and what must wait for the frame loop.
class MainThread {
public:
    static std::thread::id id();
    static bool IsCurrent();
};

} // namespace platform

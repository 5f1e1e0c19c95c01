#pragma once
#include <string>
#include <vector>

namespace platform {

// Screenshots of the virtual screen. Nothing is rendered, so the picture is plain: the
// main camera's background colour (black without a main camera). The file, its name and
// its size are real: a PNG of Screen::width × Screen::height times superSize, written at
// once. A relative path is taken inside Application::persistentDataPath(), as on the phone;
// missing folders are created.
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& filename, int superSize = 1);

    struct Capture {
        std::string requested;   // the path as given
        std::string path;        // the file written
        int width = 0;
        int height = 0;
        int superSize = 1;
        bool written = false;
        float time = 0.0f;       // Time::time
        int frame = 0;           // Time::frameCount
    };
    // Every capture since the engine was last reset.
    static const std::vector<Capture>& Captures();
    static void Clear();
};

} // namespace platform

/*
 * Produces a screenshot as a single-colour PNG and logs each request in a list that lives until it
 * is cleared. A capture record is filled in step by step, from size and time to path and write
 * result, and is stored at the end even when the name is empty or the write fails, so callers
 * check its written flag.
 */
#include "platform/render/screen_capture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/app/application.h"
#include "platform/frame/time.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/media_module.h"
#include "platform/render/image_codec.h"
#include "platform/render/screen.h"

namespace platform {

namespace {
std::vector<ScreenCapture::Capture>& Storage() {
    static auto* captures = new std::vector<ScreenCapture::Capture>();   // outlives static destruction
    return *captures;
}
// Clamping comes first so that the cast cannot wrap: 0.2 gives 51, and 2.0 gives 255 like 1.0.
uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
} // namespace

void ScreenCapture::CaptureScreenshot(const std::string& filename, int superSize) {
    MediaModule::Ensure();
    namespace fs = std::filesystem;
    Capture capture;
    capture.requested = filename;
    capture.superSize = std::max(1, superSize);
    // Both factors are at least 1, so the picture is never empty; 1920 by 1080 at superSize 2
    // gives 3840 by 2160.
    capture.width = std::max(1, Screen::width) * capture.superSize;
    capture.height = std::max(1, Screen::height) * capture.superSize;
    capture.time = Time::time;
    capture.frame = Time::frameCount;

    fs::path path(filename);
    if (path.is_relative()) path = fs::path(Application::persistentDataPath()) / path;
    capture.path = path.string();
    if (filename.empty()) {
        Debug::LogError("CaptureScreenshot: no file name");
    } else {
        std::error_code ec;
        // The error code keeps this call from throwing. It is not examined, as a missing folder
        // shows up when the file is written.
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
        Color background = Color::black;
        if (Camera* camera = Camera::main()) background = camera->backgroundColor;
        std::vector<uint8_t> rgb(static_cast<size_t>(capture.width) * static_cast<size_t>(capture.height) * 3);
        const uint8_t channels[3] = {Channel(background.r), Channel(background.g), Channel(background.b)};
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = channels[i % 3];
        const auto bytes = ImageCodec::EncodePngRgb(capture.width, capture.height, rgb);
        capture.written = !bytes.empty() && ImageCodec::WriteFile(capture.path, bytes);
        if (bytes.empty()) Debug::LogWarning("CaptureScreenshot: cannot encode a " + std::to_string(capture.width) + " x " +
                                             std::to_string(capture.height) + " picture");
    }
    Storage().push_back(capture);
}

// The reference is to the live list, so a later capture or Clear() can invalidate elements taken
// from it.
const std::vector<ScreenCapture::Capture>& ScreenCapture::Captures() { return Storage(); }

void ScreenCapture::Clear() { Storage().clear(); }

} // namespace platform

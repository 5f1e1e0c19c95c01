#pragma once
#include <string>

namespace platform {

// Facts about the device. Each value comes from the machine unless a test or the simulated
// phone installed an override (ClearOverrides removes them all).
struct SystemInfo {
    static int systemMemorySize();  // MB, from /proc/meminfo (sysconf as fallback)
    static int processorCount();    // logical processors, at least 1
    static std::string deviceModel();
    // A random id kept in persistentDataPath()/device_id: stable for one data folder.
    static std::string deviceUniqueIdentifier();
    static std::string operatingSystem();  // e.g. "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm) 64bit"

    static void SetSystemMemorySizeOverride(int mb);
    static void ClearSystemMemorySizeOverride();
    static void SetProcessorCountOverride(int count);
    static void ClearProcessorCountOverride();
    static void SetDeviceModelOverride(const std::string& model);
    static void SetOperatingSystemOverride(const std::string& text);
    static void ClearOverrides();
};

} // namespace platform

/*
 * Answers questions about the device from Linux system files and calls, with overrides that take
 * precedence. The plain getters look for an override under the shared mutex, release it, and
 * otherwise query the machine again on each call. The device id works differently: it has no
 * override, is cached together with its folder, and is read from or written to disk while the
 * mutex is held.
 */
#include "platform/app/system_info.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include "platform/app/application.h"
#include "platform/app/file.h"
#include "platform/log/debug.h"

namespace platform {

namespace {

// An empty optional means no override, so an override of 0 is still honoured. The mutex guards
// every other field, the cached id included.
struct InfoState {
    std::mutex mutex;
    std::optional<int> memoryMb;
    std::optional<int> processors;
    std::optional<std::string> deviceModel;
    std::optional<std::string> operatingSystem;
    std::string idFolder;  // folder the cached id belongs to
    std::string id;
};

InfoState& State() {
    static InfoState state;
    return state;
}

// A file that cannot be opened gives an empty string, which callers treat as an unknown value.
// Trailing whitespace goes too, so a carriage return does not end up in the result.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// The MemTotal figure is in kB, so 16384000 becomes 16000 MB. A missing or unparsable figure falls
// through to sysconf, and 0 means neither source answered.
int MemoryFromMachine() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) == 0) {
            std::istringstream fields(line.substr(9));
            long long kb = 0;
            if (fields >> kb && kb > 0) return static_cast<int>(kb / 1024);
        }
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        // Widened before multiplying because long may be 32 bits: 4194304 pages of 4096 bytes
        // overflow it, but give 16384 MB here.
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    return 0;
}

std::string PrettyOsName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        // Quotes are removed only as a matching pair; the size test keeps a lone quote character
        // from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

// Decides whether the stored id is reused or replaced: 16 to 64 hex digits in either case. An
// empty line from a missing file fails on length.
bool LooksLikeId(const std::string& text) {
    if (text.size() < 16 || text.size() > 64) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Four 32-bit words of eight digits give 32 characters, which LooksLikeId accepts on the next run.
// Digits come out lowest nibble first, so the word 0x1A yields "a1000000".
std::string NewId() {
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        uint32_t bits = device();
        for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id.push_back(digits[bits & 0xF]);
    }
    return id;
}

} // namespace

int SystemInfo::systemMemorySize() {
    {
        std::lock_guard lock(State().mutex);
        if (State().memoryMb) return *State().memoryMb;
    }
    return MemoryFromMachine();
}

int SystemInfo::processorCount() {
    {
        std::lock_guard lock(State().mutex);
        if (State().processors) return *State().processors;
    }
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; callers still get at least 1.
    return count == 0 ? 1 : static_cast<int>(count);
}

std::string SystemInfo::deviceModel() {
    {
        std::lock_guard lock(State().mutex);
        if (State().deviceModel) return *State().deviceModel;
    }
    const std::string product = FirstLine("/sys/class/dmi/id/product_name");
    const std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    // Without a product name the vendor is ignored as well, so the answer is plain "PC".
    if (product.empty()) return "PC";
    return vendor.empty() ? product : product + " (" + vendor + ")";
}

std::string SystemInfo::deviceUniqueIdentifier() {
    const std::string folder = Application::persistentDataPath();
    // Held through the read and the write, so two threads asking at once cannot create different
    // ids.
    std::lock_guard lock(State().mutex);
    // Comparing the folder makes a changed data path load or create the id belonging to the new
    // folder.
    if (!State().id.empty() && State().idFolder == folder) return State().id;
    const std::string file = (std::filesystem::path(folder) / "device_id").string();
    std::string id = FirstLine(file);
    if (!LooksLikeId(id)) {
        id = NewId();
        try {
            File::WriteAllText(file, id + "\n");
        } catch (const Failure& e) {
            // A failed write is not fatal: the new id is cached below and stays stable while the
            // process runs and the folder is unchanged, but a later run creates another.
            Debug::LogWarning(std::string("SystemInfo: the device id is not kept: ") + e.what());
        }
    }
    State().idFolder = folder;
    State().id = id;
    return id;
}

std::string SystemInfo::operatingSystem() {
    {
        std::lock_guard lock(State().mutex);
        if (State().operatingSystem) return *State().operatingSystem;
    }
    std::string text;
    struct utsname names {};
    if (::uname(&names) == 0) {
        text = std::string(names.sysname) + " " + names.release;
    } else {
        text = "Linux";
    }
    const std::string pretty = PrettyOsName();
    if (!pretty.empty()) text += " " + pretty;
    // Pointer size describes this process, so a 32-bit build reports 32bit even on a 64-bit
    // kernel.
    text += sizeof(void*) == 8 ? " 64bit" : " 32bit";
    return text;
}

void SystemInfo::SetSystemMemorySizeOverride(int mb) {
    std::lock_guard lock(State().mutex);
    State().memoryMb = mb;
}

void SystemInfo::ClearSystemMemorySizeOverride() {
    std::lock_guard lock(State().mutex);
    State().memoryMb.reset();
}

void SystemInfo::SetProcessorCountOverride(int count) {
    std::lock_guard lock(State().mutex);
    State().processors = count;
}

void SystemInfo::ClearProcessorCountOverride() {
    std::lock_guard lock(State().mutex);
    State().processors.reset();
}

void SystemInfo::SetDeviceModelOverride(const std::string& model) {
    std::lock_guard lock(State().mutex);
    State().deviceModel = model;
}

void SystemInfo::SetOperatingSystemOverride(const std::string& text) {
    std::lock_guard lock(State().mutex);
    State().operatingSystem = text;
}

// Leaves the cached device id alone, since that is not an override.
void SystemInfo::ClearOverrides() {
    std::lock_guard lock(State().mutex);
    State().memoryMb.reset();
    State().processors.reset();
    State().deviceModel.reset();
    State().operatingSystem.reset();
}

} // namespace platform

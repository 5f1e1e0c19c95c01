/*
 * Checks the process-wide application and system settings: which folders data lives in, which
 * platforms count as mobile or editor, how URLs and quit requests are recorded, and how overrides
 * replace machine values. All of this state is static and shared by the tests, so each test puts
 * defaults back before it ends. Changes to the environment and the disk are undone by two scope
 * guards, whose destructors also run when an ASSERT leaves a test early.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/app.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope, which lets a test cover the case where it
    // is not set.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string here because the pointer from getenv may stop
        // being valid once setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Empty means the variable did not exist, which differs from existing with an empty value: the
    // destructor then unsets it.
    std::optional<std::string> old_;
};

// Makes a new, uniquely named directory and deletes it with all its contents at the end of the
// scope.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique name over the X characters in place, so it needs this writable
        // copy.
        std::string pattern = (fs::temp_directory_path() / "city-app-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error code remove_all does not throw on a failed delete, which in a destructor
        // would end the whole test run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

TEST(Application, PersistentDataPathFollowsXdgThenHomeAndIsCreated) {
    TempFolder temp;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (temp.path + "/xdg").c_str());
        // An empty path drops the explicit choice and looks the folder up from the environment, so
        // the call has to follow the ScopedEnv above it.
        Application::SetPersistentDataPath("");
        EXPECT_EQ(Application::persistentDataPath(), temp.path + "/xdg/city");
        EXPECT_TRUE(fs::is_directory(temp.path + "/xdg/city"));
    }
    {
        // A relative XDG_DATA_HOME is passed over, and the path is built from HOME instead.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (temp.path + "/home").c_str());
        Application::SetPersistentDataPath("");
        EXPECT_EQ(Application::persistentDataPath(), temp.path + "/home/.local/share/city");
        EXPECT_TRUE(fs::is_directory(temp.path + "/home/.local/share/city"));
    }
    // A chosen path is used as it stands, with no "city" added, and its missing parent folders are
    // created too.
    EXPECT_TRUE(Application::SetPersistentDataPath(temp.path + "/chosen/deep"));
    EXPECT_TRUE(fs::is_directory(temp.path + "/chosen/deep"));
    EXPECT_EQ(Application::persistentDataPath(), temp.path + "/chosen/deep");
    Application::SetPersistentDataPath("");
}

TEST(Application, DataPathPrefersTheOverrideThenTheEnvironment) {
    Application::SetDataPath("");
    {
        ScopedEnv assets("CITY_ASSETS", nullptr);
        EXPECT_EQ(Application::dataPath(), std::string(CITY_SOURCE_DIR) + "/assets");
    }
    // The setters are not called between this line and the next check, so dataPath has to read the
    // variable at the time of the call.
    ScopedEnv assets("CITY_ASSETS", "/opt/city/assets");
    EXPECT_EQ(Application::dataPath(), "/opt/city/assets");
    Application::SetDataPath("/tmp/mine");
    EXPECT_EQ(Application::dataPath(), "/tmp/mine");
    Application::SetDataPath("");
    EXPECT_EQ(Application::dataPath(), "/opt/city/assets");
}

TEST(Application, PlatformKinds) {
    struct Case {
        RuntimePlatform platform;
        bool mobile;
        bool editor;
    };
    const Case cases[] = {
        {RuntimePlatform::LinuxPlayer, false, false},  {RuntimePlatform::Android, true, false},
        {RuntimePlatform::IPhonePlayer, true, false},  {RuntimePlatform::WindowsPlayer, false, false},
        {RuntimePlatform::OSXPlayer, false, false},    {RuntimePlatform::WindowsEditor, false, true},
        {RuntimePlatform::LinuxEditor, false, true},
    };
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    for (const auto& c : cases) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::platform(), c.platform);
        EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << RuntimePlatformName(c.platform);
        EXPECT_EQ(Application::isEditor(), c.editor) << RuntimePlatformName(c.platform);
    }
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
}

TEST(Application, UrlsAndQuitAreRecordedForTheHost) {
    Application::ClearOpenedUrls();
    Application::OpenURL("https://example.invalid/privacy");
    Application::OpenURL("market://details?id=com.city.game");
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://example.invalid/privacy", "market://details?id=com.city.game"}));
    Application::ClearOpenedUrls();
    EXPECT_TRUE(Application::OpenedUrls().empty());

    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit only records the request and the code; the process keeps running, and ClearQuit resets
    // both.
    Application::Quit(3);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 3);
    Application::ClearQuit();
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 0);

    EXPECT_EQ(Application::version(), "1.0");
    Application::SetVersion("2.3.1");
    EXPECT_EQ(Application::version(), "2.3.1");
    Application::SetVersion("1.0");
    EXPECT_FALSE(Application::identifier().empty());
    EXPECT_EQ(Application::targetFrameRate, -1);
}

TEST(SystemInfo, MachineValuesAndOverrides) {
    SystemInfo::ClearOverrides();
    // Real values depend on the machine, so only loose lower bounds are checked.
    EXPECT_GT(SystemInfo::systemMemorySize(), 64);
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_NE(SystemInfo::operatingSystem().find("Linux"), std::string::npos) << SystemInfo::operatingSystem();

    SystemInfo::SetSystemMemorySizeOverride(1024);
    SystemInfo::SetProcessorCountOverride(2);
    SystemInfo::SetDeviceModelOverride("Phone 1");
    SystemInfo::SetOperatingSystemOverride("Android OS 13 / API-33");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);
    EXPECT_EQ(SystemInfo::processorCount(), 2);
    EXPECT_EQ(SystemInfo::deviceModel(), "Phone 1");
    EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 13 / API-33");
    // Clearing one override leaves the others in force: the processor count is still 2 below.
    SystemInfo::ClearSystemMemorySizeOverride();
    EXPECT_GT(SystemInfo::systemMemorySize(), 64);
    EXPECT_EQ(SystemInfo::processorCount(), 2);
    SystemInfo::ClearOverrides();
    EXPECT_NE(SystemInfo::deviceModel(), "Phone 1");
}

TEST(SystemInfo, DeviceIdIsStablePerDataFolder) {
    TempFolder a;
    TempFolder b;
    ASSERT_TRUE(Application::SetPersistentDataPath(a.path));
    const std::string first = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
    EXPECT_TRUE(File::Exists(a.path + "/device_id"));

    // An id belongs to its folder, so changing the folder must not carry the first id along.
    ASSERT_TRUE(Application::SetPersistentDataPath(b.path));
    const std::string second = SystemInfo::deviceUniqueIdentifier();
    EXPECT_NE(second, first);

    ASSERT_TRUE(Application::SetPersistentDataPath(a.path));  // read back from the folder
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
    Application::SetPersistentDataPath("");
}

} // namespace

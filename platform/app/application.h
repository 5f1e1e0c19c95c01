#pragma once
#include <string>
#include <vector>

namespace platform {

// The platform the game believes it runs on. The headless host is a Linux player; the
// simulated phone and tests switch it with Application::SetPlatform.
enum class RuntimePlatform {
    LinuxPlayer,
    Android,
    IPhonePlayer,
    WindowsPlayer,
    OSXPlayer,
    WindowsEditor,
    LinuxEditor,
};

const char* RuntimePlatformName(RuntimePlatform platform);

// Facts about the running application and the requests game code makes to its host
// (open a link, quit). Every static is safe to call from any thread except the plain
// settings at the bottom, which belong to the main thread.
class Application {
public:
    // Folder for saved data (preferences, save files). Default: $XDG_DATA_HOME/city, else
    // $HOME/.local/share/city; created on first query. SetPersistentDataPath creates the
    // folder and returns false (keeping the new path) when that fails.
    static std::string persistentDataPath();
    static bool SetPersistentDataPath(const std::string& dir);

    // The assets folder (read-only content). Order: SetDataPath (non-empty), then the
    // environment variable CITY_ASSETS, then the source tree's assets/ folder.
    // SetDataPath("") returns to the environment/default choice.
    static std::string dataPath();
    static void SetDataPath(const std::string& dir);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();  // Android, IPhonePlayer
    static bool isEditor();          // WindowsEditor, LinuxEditor

    // Links are not opened by the headless host: they are recorded for the host and tests.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedUrls();
    static void ClearOpenedUrls();

    // Quit only raises a flag; the host's loop ends the run when it sees it.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int QuitExitCode();
    static void ClearQuit();

    static std::string version();     // default "1.0"
    static std::string identifier();  // default "com.city.game"
    static void SetVersion(const std::string& version);
    static void SetIdentifier(const std::string& identifier);

    // Main-thread settings read by the frame loop. -1: the platform's default rate.
    static inline int targetFrameRate = -1;
    static inline bool runInBackground = false;
    static inline bool isFocused = true;
};

} // namespace platform

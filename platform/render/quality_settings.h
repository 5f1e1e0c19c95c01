#pragma once
#include <string>
#include <vector>

namespace platform {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

// The values one quality level sets.
struct QualityLevel {
    std::string name;
    float shadowDistance = 40.0f;
    float lodBias = 1.0f;
    int pixelLightCount = 1;
    int antiAliasing = 0;
    ShadowQuality shadows = ShadowQuality::HardOnly;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    int shadowCascades = 1;
    int vSyncCount = 0;
    int masterTextureLimit = 0;
    bool softParticles = false;
    bool realtimeReflectionProbes = false;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 64;
};

// Quality levels 0..9 ("Very Low" up to "Mobile Ultra"; content may rename and retune the
// presets through levels()). SetQualityLevel applies a level's preset to the current
// values, which game code may then change one by one. Every SetQualityLevel call is kept in
// history() for tests. The engine starts at level 6 and returns there on reset.
class QualitySettings {
public:
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Clamped to the existing levels.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);
    static std::vector<QualityLevel>& levels();

    // current values
    static float shadowDistance;
    static float lodBias;
    static int pixelLightCount;
    static int antiAliasing;
    static ShadowQuality shadows;
    static ShadowResolution shadowResolution;
    static int shadowCascades;
    static int vSyncCount;
    static int masterTextureLimit;
    static bool softParticles;
    static bool realtimeReflectionProbes;
    static int maximumLODLevel;
    static int particleRaycastBudget;

    struct Change {
        int level;
        bool applyExpensiveChanges;
        float time;   // Time::time
    };
    static const std::vector<Change>& history();

    static constexpr int kDefaultLevel = 6;
    static void Reset();
};

} // namespace platform

/*
 * Keeps a table of ten quality presets, the index of the chosen one and a log of changes in one
 * lazily built state object, beside a set of public static values that hold what is in force now.
 * Choosing a level copies its preset over those values, so tweaks made to them since the last
 * choice are lost. Editing the table changes nothing in force until a level is chosen again.
 */
#include "platform/render/quality_settings.h"

#include <algorithm>

#include "platform/frame/time.h"
#include "platform/render/media_module.h"

namespace platform {

namespace {

std::vector<QualityLevel> Presets() {
    auto level = [](const char* name, float shadowDistance, float lodBias, int lights, int aa, ShadowQuality shadows,
                    int textureLimit, bool soft) {
        QualityLevel q;
        q.name = name;
        q.shadowDistance = shadowDistance;
        q.lodBias = lodBias;
        q.pixelLightCount = lights;
        q.antiAliasing = aa;
        q.shadows = shadows;
        q.masterTextureLimit = textureLimit;
        q.softParticles = soft;
        // Cascades follow from the shadow mode: "High" casts all shadows and gets 2, while "Mobile
        // High" is hard-only and gets 1. Fields not set in this lambda keep the defaults of
        // QualityLevel.
        q.shadowCascades = shadows == ShadowQuality::All ? 2 : 1;
        return q;
    };
    using S = ShadowQuality;
    // The position in this list is the level index. "Mobile Low" sits at index 6, which is
    // kDefaultLevel, so inserting or reordering entries moves the starting level.
    return {
        level("Very Low", 15.0f, 0.3f, 0, 0, S::Disable, 1, false),
        level("Low", 20.0f, 0.4f, 0, 0, S::Disable, 0, false),
        level("Medium", 20.0f, 0.7f, 1, 0, S::HardOnly, 0, false),
        level("High", 40.0f, 1.0f, 2, 2, S::All, 0, true),
        level("Very High", 70.0f, 1.5f, 3, 4, S::All, 0, true),
        level("Ultra", 150.0f, 2.0f, 4, 4, S::All, 0, true),
        level("Mobile Low", 20.0f, 0.5f, 0, 0, S::Disable, 1, false),
        level("Mobile Medium", 30.0f, 0.7f, 1, 0, S::HardOnly, 0, false),
        level("Mobile High", 50.0f, 1.0f, 2, 2, S::HardOnly, 0, false),
        level("Mobile Ultra", 80.0f, 1.5f, 3, 4, S::All, 0, true),
    };
}

struct State {
    std::vector<QualityLevel> levels = Presets();
    int current = QualitySettings::kDefaultLevel;
    std::vector<QualitySettings::Change> history;
};

State& S() {
    static auto* state = new State();   // outlives static destruction
    return *state;
}

// Copies each field of the level but its name. A field added to QualityLevel takes effect only
// once it is copied here too.
void Apply(const QualityLevel& q) {
    QualitySettings::shadowDistance = q.shadowDistance;
    QualitySettings::lodBias = q.lodBias;
    QualitySettings::pixelLightCount = q.pixelLightCount;
    QualitySettings::antiAliasing = q.antiAliasing;
    QualitySettings::shadows = q.shadows;
    QualitySettings::shadowResolution = q.shadowResolution;
    QualitySettings::shadowCascades = q.shadowCascades;
    QualitySettings::vSyncCount = q.vSyncCount;
    QualitySettings::masterTextureLimit = q.masterTextureLimit;
    QualitySettings::softParticles = q.softParticles;
    QualitySettings::realtimeReflectionProbes = q.realtimeReflectionProbes;
    QualitySettings::maximumLODLevel = q.maximumLODLevel;
    QualitySettings::particleRaycastBudget = q.particleRaycastBudget;
}

} // namespace

// The values of level 6, the starting level.
float QualitySettings::shadowDistance = 20.0f;
// These initial values are written out by hand and Apply does not run at startup, so a change to
// the "Mobile Low" preset has to be repeated here.
float QualitySettings::lodBias = 0.5f;
int QualitySettings::pixelLightCount = 0;
int QualitySettings::antiAliasing = 0;
ShadowQuality QualitySettings::shadows = ShadowQuality::Disable;
ShadowResolution QualitySettings::shadowResolution = ShadowResolution::Medium;
int QualitySettings::shadowCascades = 1;
int QualitySettings::vSyncCount = 0;
int QualitySettings::masterTextureLimit = 1;
bool QualitySettings::softParticles = false;
bool QualitySettings::realtimeReflectionProbes = false;
int QualitySettings::maximumLODLevel = 0;
int QualitySettings::particleRaycastBudget = 64;

// The settings are reset with the engine, so its module must exist.
[[maybe_unused]] static const bool kQualityModule = (MediaModule::Ensure(), true);

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& q : S().levels) out.push_back(q.name);
    return out;
}

int QualitySettings::GetQualityLevel() { return S().current; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    MediaModule::Ensure();
    auto& s = S();
    // Content can empty the table through levels(); then nothing is applied or logged, and the
    // clamp below would have an upper bound of -1.
    if (s.levels.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1);
    s.current = index;
    Apply(s.levels[static_cast<size_t>(index)]);
    // The flag is only logged; the whole preset is applied whether it is true or false.
    s.history.push_back({index, applyExpensiveChanges, Time::time});
}

// At the top level the clamp turns 10 back into 9, so the call applies level 9 again and still
// adds a history entry.
void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(GetQualityLevel() + 1, applyExpensiveChanges);
}

void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(GetQualityLevel() - 1, applyExpensiveChanges);
}

std::vector<QualityLevel>& QualitySettings::levels() { return S().levels; }

const std::vector<QualitySettings::Change>& QualitySettings::history() { return S().history; }

// Discards renamed or retuned levels along with the history. It applies the default directly
// instead of through SetQualityLevel, so the fresh history stays empty.
void QualitySettings::Reset() {
    auto& s = S();
    s.levels = Presets();
    s.current = kDefaultLevel;
    s.history.clear();
    Apply(s.levels[static_cast<size_t>(kDefaultLevel)]);
}

} // namespace platform

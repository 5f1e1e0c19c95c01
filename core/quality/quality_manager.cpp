/*
 * Keeps the graphics settings in the profile store and carries them to the engine, the view
 * camera, the fog and the traffic manager. Requests by level are turned into a level and far-clip
 * pair and meet in SetQuality, which updates traffic, stores the pair and notifies listeners. The
 * engine part is handed to the waiting panel when there is one. Most of the work is static and
 * reads the store, so menus can change settings without holding a manager; a scene's manager
 * re-applies the stored values in Start.
 */
#include "core/quality/quality_manager.h"

#include <algorithm>
#include <exception>

#include "camera_input/camera/camera_manager.h"
#include "core/saved_data/base_profile.h"
#include "core/quality/system_settings_list.h"
#include "core/quality/waiting_panel_controller.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/traffic/traffic_slider.h"

namespace game {

namespace {
const std::string QualityLevelKey(ToString(SystemSettingsList::QualityLevel));
const std::string FarClipPlaneKey(ToString(SystemSettingsList::FarClipPlane));
const char* const MaxCountVehiclesKey = "MaxCountVehicles";
const char* const MaxCountPedestriansKey = "MaxCountPedestrians";
// Lies within the 3 to 10 that the setters allow, so a first read gives a valid count.
constexpr int DefaultCount = 5;

// The camera the game views the world through, when the scene has one.
Camera* ViewCamera() {
    CameraManager* manager = CameraManager::Instance();
    return manager ? manager->VelmoCamera.get() : nullptr;
}
} // namespace

QualityManager& QualityManager::Instance() {
    QualityManager* manager = instance.get();
    if (!manager) throw Failure("QualityManager is not initialized");
    return *manager;
}

int QualityManager::QualityLevel() { return BaseProfile::ResolveValue<int>(QualityLevelKey, LowQualityLevelIndex); }
void QualityManager::set_QualityLevel(int level) { BaseProfile::StoreValue<int>(level, QualityLevelKey); }
int QualityManager::FarClipPlane() { return BaseProfile::ResolveValue<int>(FarClipPlaneKey, LowQualityClipPlane); }
void QualityManager::set_FarClipPlane(int farClip) { BaseProfile::StoreValue<int>(farClip, FarClipPlaneKey); }
int QualityManager::CountVehicles() { return BaseProfile::ResolveValue<int>(MaxCountVehiclesKey, DefaultCount); }
void QualityManager::set_CountVehicles(int count) {
    BaseProfile::StoreValue<int>(std::clamp(count, MinCountVehicles, MaxCountVehicles), MaxCountVehiclesKey);
}
int QualityManager::CountPedestrians() { return BaseProfile::ResolveValue<int>(MaxCountPedestriansKey, DefaultCount); }
void QualityManager::set_CountPedestrians(int count) {
    BaseProfile::StoreValue<int>(std::clamp(count, MinCountPedestrians, MaxCountPedestrians), MaxCountPedestriansKey);
}

QualityLvls QualityManager::QualityLvl() {
    switch (QualityLevel()) {
        case MidQualityLevelIndex: return QualityLvls::Mid;
        case HighQualityLevelIndex: return QualityLvls::High;
        case UltraQualityLevelIndex: return QualityLvls::Ultra;
        default: return QualityLvls::Low;
    }
}

// Translates by name, because the enum values are not engine levels: Low is 0 here but 6 in the
// engine.
void QualityManager::ChangeQuality(QualityLvls lvl, bool setNow) {
    switch (lvl) {
        case QualityLvls::Low: ChangeQuality(LowQualityLevelIndex, setNow); break;
        case QualityLvls::Mid: ChangeQuality(MidQualityLevelIndex, setNow); break;
        case QualityLvls::High: ChangeQuality(HighQualityLevelIndex, setNow); break;
        case QualityLvls::Ultra: ChangeQuality(UltraQualityLevelIndex, setNow); break;
    }
}

void QualityManager::ChangeQuality(int level, bool setNow) {
    switch (level) {
        case MidQualityLevelIndex: SetQuality(MidQualityLevelIndex, MidQualityClipPlane, setNow); break;
        case HighQualityLevelIndex: SetQuality(HighQualityLevelIndex, HighQualityClipPlane, setNow); break;
        case UltraQualityLevelIndex: SetQuality(UltraQualityLevelIndex, UltraQualityClipPlane, setNow); break;
        // An unknown level number falls back to the complete Low pair, 6 with a far clip of 100.
        default: SetQuality(LowQualityLevelIndex, LowQualityClipPlane, setNow); break;
    }
}

void QualityManager::SetQuality(int level, int farClip, bool change) {
    if (change) {
        if (WaitingPanelController* panel = WaitingPanelController::Instance()) {
            // The values are captured by copy and the function is static, so the delayed change
            // does not depend on this call or on a living manager.
            panel->StartWaiting([level, farClip] { ApplyToEngine(level, farClip); });
        } else {
            // Without a panel to cover the change the settings are applied at once.
            Debug::LogWarning("QualityManager: no WaitingPanelController in the scene, quality applied at once");
            ApplyToEngine(level, farClip);
        }
    }
    ChangeTrafficDensity(level);
    set_QualityLevel(level);
    set_FarClipPlane(farClip);
    // Raised after storing, because listeners such as QualityButton read the level back from the
    // store.
    updateQuality.Invoke();
}

void QualityManager::ApplyToEngine(int level, int farClip) {
    QualitySettings::SetQualityLevel(level);
    ChangeFog(false);
    if (Camera* camera = ViewCamera()) camera->farClipPlane = static_cast<float>(farClip);
}

// Low writes the minimum counts into the store, while the other levels re-apply what is stored.
// With 8 vehicles at High, switching to Low stores 3, and returning to High applies 3.
void QualityManager::ChangeTrafficDensity(int qualityLevel) {
    if (qualityLevel == LowQualityLevelIndex) {
        SetCountPedestrians(MinCountPedestrians);
        SetCountVehicles(MinCountVehicles);
    } else {
        SetCountPedestrians(CountPedestrians());
        SetCountVehicles(CountVehicles());
    }
}

void QualityManager::SetCountPedestrians(int value) {
    // The setter limits the stored value: for 12, the store holds 10.
    set_CountPedestrians(value);
    TrafficSlider::UpdteValue();
    // The traffic manager gets the value as given; the menu has none.
    try {
        TrafficManager::Instance().MaxCountPedestrians = value;
    } catch (const std::exception&) {
    }
}

void QualityManager::SetCountVehicles(int value) {
    set_CountVehicles(value);
    TrafficSlider::UpdteValue();
    try {
        TrafficManager::Instance().MaxCountVehicles = value;
    } catch (const std::exception&) {
    }
}

// Works from the stored level and far clip, not from the camera.
void QualityManager::ChangeFog(bool disable) {
    if (QualityLevel() == LowQualityLevelIndex || disable) {
        RenderSettings::fog = false;
        // The mode and distances keep their former values while the fog is off.
        return;
    }
    const int farClip = FarClipPlane();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogEndDistance = static_cast<float>(farClip);
    // Integer division drops the fraction: a far clip of 250 starts the fog at 62 and ends it at
    // 250.
    RenderSettings::fogStartDistance = static_cast<float>(farClip / 4);
}

void QualityManager::ChangeCameraCliping(float farClip) {
    // The fraction is cut off first so that camera and store agree: 250.7 becomes 250 in both.
    const int clip = static_cast<int>(farClip);
    if (Camera* camera = ViewCamera()) camera->farClipPlane = static_cast<float>(clip);
    // Must come before ChangeFog, which reads the far clip back from the store to set its
    // distances.
    set_FarClipPlane(clip);
    ChangeFog(false);
}

// The manager that woke last becomes the instance, replacing an earlier one.
void QualityManager::Awake() { instance = this; }

// Passes the stored far clip rather than the level's preset, so a distance set through
// ChangeCameraCliping survives a scene change.
void QualityManager::Start() { SetQuality(QualityLevel(), FarClipPlane(), true); }

} // namespace game

#pragma once
// The settings kept in the profile store; each value's name is its key.
#include <string_view>

namespace game {

enum class SystemSettingsList { QualityLevel = 0, FarClipPlane = 1, SoundVolume = 2, MusicVolume = 3, PerformanceDetected = 4 };

constexpr std::string_view ToString(SystemSettingsList setting) {
    switch (setting) {
        case SystemSettingsList::QualityLevel: return "QualityLevel";
        case SystemSettingsList::FarClipPlane: return "FarClipPlane";
        case SystemSettingsList::SoundVolume: return "SoundVolume";
        case SystemSettingsList::MusicVolume: return "MusicVolume";
        case SystemSettingsList::PerformanceDetected: return "PerformanceDetected";
    }
    return "";
}

} // namespace game

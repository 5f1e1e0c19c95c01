#pragma once
#include "platform/frame/engine.h"

namespace platform {

// The engine module behind audio, particles, trails, cameras and the render settings.
// Nothing is drawn or played: each frame, after LateUpdate, it advances audio sources in
// real (unscaled) time and particle systems and trails in game time, then lets every
// enabled camera pass its picture through its image effects. On an engine reset it clears
// the journals, the caches and the global settings (screen, fog, quality, listener).
//
// Every facility calls Ensure() on first use (and their global settings register it when
// the program starts), so the module is in the frame whenever one of them exists.
class MediaModule : public EngineModule {
public:
    static MediaModule& Instance();
    static void Ensure();

    void AfterLateUpdate() override;
    void OnReset() override;
};

} // namespace platform

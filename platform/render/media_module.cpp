#include "platform/render/media_module.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_journal.h"
#include "platform/audio/audio_source.h"
#include "platform/effects/effects_journal.h"
#include "platform/effects/particle_emitter.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/trail_renderer.h"
#include "platform/frame/time.h"
#include "platform/render/image_effects.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"
#include "platform/render/shader.h"

namespace platform {

MediaModule& MediaModule::Instance() {
    static auto* module = new MediaModule();   // the engine keeps a pointer to it until exit
    return *module;
}

void MediaModule::Ensure() {
    static bool added = false;
    if (added) return;
    added = true;
    MediaModule& m = Instance();
    m.order = 100;   // late, so that objects moved by other modules after LateUpdate are in place
    Engine::Instance().AddModule(&m);
}

void MediaModule::AfterLateUpdate() {
    // Trails first: they follow where LateUpdate left their objects.
    TrailRenderer::AdvanceAll();
    ParticleSystem::AdvanceAll();
    ParticleEmitter::AdvanceAll();
    AudioSource::AdvanceAll(Time::unscaledDeltaTime);
    ImageEffects::RenderCameras();
}

void MediaModule::OnReset() {
    AudioJournal::Clear();
    AudioCatalogue::Reset();
    AudioListener::Reset();
    EffectsJournal::Clear();
    ParticleSystem::ResetSeeds();
    ImageEffects::Clear();
    ScreenCapture::Clear();
    Shader::ResetRegistry();
    RenderSettings::Reset();
    QualitySettings::Reset();
    Screen::Reset();
}

} // namespace platform

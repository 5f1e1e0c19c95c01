/*
 * Holds the global fog, ambient, sky and reflection values as plain statics that callers read and
 * write directly. Each default appears twice, once as an initializer for program start and once in
 * Reset, and the two lists must agree for a reset engine to match a fresh one.
 */
#include "platform/render/render_settings.h"

#include "platform/render/material.h"
#include "platform/render/media_module.h"

namespace platform {

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Exponential;
Color RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
AmbientMode RenderSettings::ambientMode = AmbientMode::Skybox;
Color RenderSettings::ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
Color RenderSettings::ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1.0f);
Color RenderSettings::ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1.0f);
Color RenderSettings::ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1.0f);
float RenderSettings::ambientIntensity = 1.0f;
// Starts as a null pointer, so readers must expect to find no sky material.
std::shared_ptr<Material> RenderSettings::skybox;
float RenderSettings::reflectionIntensity = 1.0f;
float RenderSettings::haloStrength = 0.5f;
float RenderSettings::flareStrength = 1.0f;

// The settings are reset with the engine, so its module must exist.
[[maybe_unused]] static const bool kRenderSettingsModule = (MediaModule::Ensure(), true);

// A setting added to the class needs a line here as well, or its last value carries over into the
// next run.
void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Exponential;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientMode = AmbientMode::Skybox;
    ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1.0f);
    ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1.0f);
    ambientIntensity = 1.0f;
    // Gives up only this reference; the material lives on while something else still holds it.
    skybox.reset();
    reflectionIntensity = 1.0f;
    haloStrength = 0.5f;
    flareStrength = 1.0f;
}

} // namespace platform

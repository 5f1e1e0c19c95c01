/*
 * Draws a camera's picture through a material whose shader is looked up once in Start.
 * OnRenderImage advances the effect's clock, creates the material when it is first needed, sets
 * its values and blits. OnDisable drops the material, and the next rendered frame builds a new one
 * from the kept shader.
 */
#include "camera_input/samples/post_effect_drawing_crosshatch.h"

#include "platform/math/vector4.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/material.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"

namespace game {

void PostEffectDrawingCrosshatch::Start() {
    started_ = true;
    shader_ = Shader::Find(ShaderName);
    if (!shader_)
        Debug::LogWarning(std::string("PostEffectDrawingCrosshatch: no shader \"") + ShaderName +
                          "\"; the picture passes unchanged");
}

platform::Material* PostEffectDrawingCrosshatch::EnsureMaterial() {
    if (!material_ && shader_) {
        material_ = std::make_shared<platform::Material>(shader_);
        material_->name = "Crosshatch";
    }
    return material_.get();
}

void PostEffectDrawingCrosshatch::OnRenderImage(Camera& camera) {
    // Past this check shader_ is set, so EnsureMaterial can't return null below.
    if (!started_ || !shader_) {
        ImageEffects::Blit(camera, nullptr);
        return;
    }
    timeX_ += Time::deltaTime;
    // The clock wraps to 0 after 100, which keeps the value given to the shader small.
    if (timeX_ > 100.0f) timeX_ = 0.0f;
    platform::Material* m = EnsureMaterial();
    m->SetFloat("_TimeX", timeX_);
    m->SetFloat("_Distortion", Width);
    m->SetVector("_ScreenResolution",
                 Vector4(static_cast<float>(Screen::width), static_cast<float>(Screen::height), 0.0f, 0.0f));
    ImageEffects::Blit(camera, material_);
}

void PostEffectDrawingCrosshatch::Update() { ChangeWidth = Width; }

void PostEffectDrawingCrosshatch::OnDisable() { material_.reset(); }

} // namespace game

#pragma once
#include <memory>

#include "core/game.h"
#include "platform/render/image_effects.h"

namespace game {

// A pencil-crosshatch image effect on a camera: every rendered frame passes the picture
// through the shader "PostEffect/Drawing_Crosshatch" with its time, distortion and screen
// size; without the shader the picture passes unchanged.
class PostEffectDrawingCrosshatch : public Behaviour, public ImageEffect {
    COMPONENT(PostEffectDrawingCrosshatch)
public:
    static constexpr const char* ShaderName = "PostEffect/Drawing_Crosshatch";

    // editor values
    float Width = 1.0f;

    // The width of the live effect, published while playing.
    static inline float ChangeWidth = 1.0f;

    PostEffectDrawingCrosshatch() = default;
    // A copy makes its own material.
    PostEffectDrawingCrosshatch(const PostEffectDrawingCrosshatch& other) : Behaviour(other), Width(other.Width) {}

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnRenderImage(Camera& camera) override;

    float TimeX() const { return timeX_; }
    platform::Material* material() const { return material_.get(); }

private:
    platform::Material* EnsureMaterial();

    std::shared_ptr<Shader> shader_;
    std::shared_ptr<platform::Material> material_;
    float timeX_ = 1.0f;
    bool started_ = false;
};

} // namespace game

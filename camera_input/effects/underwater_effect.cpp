/*
 * Compares the camera's height with the last reported water height and switches fog and background
 * when it crosses. The effectEnabled flag makes each switch happen once per crossing rather than
 * every frame. The camera is looked up lazily, so the effect waits until a camera manager supplies
 * one.
 */
#include "camera_input/effects/underwater_effect.h"

#include "camera_input/camera/camera_manager.h"
#include "core/quality/quality_manager.h"

namespace game {

UnderwaterEffect* UnderwaterEffect::Instance() {
    if (UnderwaterEffect* stored = instance_.get()) return stored;
    instance_ = FindObjectOfType<UnderwaterEffect>();
    return instance_.get();
}

void UnderwaterEffect::Awake() {
    instance_ = this;
    // This colour returns on surfacing, so fog colour changes made after waking are lost then.
    noramalColor = RenderSettings::fogColor;
}

void UnderwaterEffect::Start() { GameCamera(); }

void UnderwaterEffect::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

Camera* UnderwaterEffect::GameCamera() {
    if (!gameCamera)
        if (CameraManager* manager = CameraManager::Instance()) gameCamera = manager->VelmoCamera;
    return gameCamera.get();
}

void UnderwaterEffect::Update() {
    Camera* camera = GameCamera();
    if (!camera) return;
    const float h = camera->transform()->position().y;
    // With depth 5, a camera at 4.8 is under water and one at 4.95 is not.
    if (h + 0.1f > depth) {
        DisableEffect();
        // Forgets the surface, so the effect cannot return until SetDepth reports water again.
        depth = NoWater;
    } else {
        EnableEffect();
    }
}

void UnderwaterEffect::EnableEffect() {
    if (effectEnabled) return;
    RenderSettings::fogEndDistance = FogStartDistance;
    // The default of 20 gives fog from 5 to 20 units.
    RenderSettings::fogStartDistance = FogStartDistance * 0.25f;
    RenderSettings::fogColor = FogColor;
    if (Camera* camera = GameCamera()) {
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = FogColor;
    }
    effectEnabled = true;
}

void UnderwaterEffect::DisableEffect() {
    if (!effectEnabled) return;
    RenderSettings::fogColor = noramalColor;
    QualityManager::ChangeFog(false);
    if (Camera* camera = gameCamera.get()) camera->clearFlags = CameraClearFlags::Skybox;
    effectEnabled = false;
}

} // namespace game

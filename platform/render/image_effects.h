#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object/object.h"

namespace platform {

class Camera;
class Material;

// A component on a camera's object that post-processes the camera's picture. Once per
// frame, after LateUpdate, the engine calls OnRenderImage on every enabled one of an
// enabled camera's components (in component order); it passes the picture through its
// material with ImageEffects::Blit.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(Camera& camera) = 0;
};

struct ImageEffectEntry {
    Ref<Camera> camera;
    std::string cameraName;            // the camera's game object
    std::shared_ptr<Material> material;
    std::string materialName;
    std::string shaderName;
    int pass = -1;
    int frame = 0;                     // Time::frameCount
    float time = 0.0f;                 // Time::time
};

// The pictures passed through materials since the engine was last reset (the most recent
// `capacity` of them).
class ImageEffects {
public:
    static inline size_t capacity = 100000;
    static void Blit(Camera& camera, const std::shared_ptr<Material>& material, int pass = -1);
    static const std::vector<ImageEffectEntry>& Entries();
    static void Clear();
    // Calls the image effects of every enabled camera (the engine, once per frame).
    static void RenderCameras();
};

} // namespace platform

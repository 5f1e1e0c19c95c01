/*
 * Runs the image effects attached to active cameras and keeps a log of the material passes they
 * request. An effect's OnRenderImage is expected to call Blit, which draws nothing and only
 * appends an entry to one shared list. Effects may change the scene while they run, so the loop
 * works on handles gathered beforehand and checks them again before each call.
 */
#include "platform/render/image_effects.h"

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace platform {

namespace {
std::vector<ImageEffectEntry>& Storage() {
    static auto* entries = new std::vector<ImageEffectEntry>();   // outlives static destruction
    return *entries;
}
} // namespace

void ImageEffects::Blit(Camera& camera, const std::shared_ptr<Material>& material, int pass) {
    auto& entries = Storage();
    // Trims a tenth extra so that the costly shift of a full list is rare: with capacity 100 and
    // 100 entries, 11 go and the new one makes 90. A capacity of 0 means no limit.
    if (capacity > 0 && entries.size() >= capacity)
        entries.erase(entries.begin(),
                      entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - capacity + 1 + capacity / 10));
    ImageEffectEntry e;
    e.camera = Ref<Camera>(&camera);
    // Names are copied so that an entry stays readable after the camera is destroyed or the
    // material renamed.
    e.cameraName = camera.gameObject() ? camera.gameObject()->name : std::string();
    e.material = material;
    e.materialName = material ? material->name : std::string();
    e.shaderName = material && material->shader() ? material->shader()->name() : std::string();
    e.pass = pass;
    e.frame = Time::frameCount;
    e.time = Time::time;
    entries.push_back(std::move(e));
}

const std::vector<ImageEffectEntry>& ImageEffects::Entries() { return Storage(); }

void ImageEffects::Clear() { Storage().clear(); }

void ImageEffects::RenderCameras() {
    // Handles, since an effect may destroy a camera that comes later.
    const std::vector<Camera*> cameras = Camera::allCameras();
    const std::vector<Ref<Camera>> refs(cameras.begin(), cameras.end());
    for (const Ref<Camera>& alive : refs) {
        if (!alive || !alive->isActiveAndEnabled()) continue;
        GameObject* go = alive->gameObject();
        // Collect first: an effect may add or remove components.
        std::vector<Ref<Component>> effects;
        for (auto& c : go->components())
            if (dynamic_cast<ImageEffect*>(c.get())) effects.emplace_back(c.get());
        for (auto& ref : effects) {
            Component* c = ref.get();
            // Checked before every effect, since the previous one may have destroyed or disabled
            // the camera.
            if (!alive || !alive->isActiveAndEnabled()) break;
            if (!c || !c->IsEnabled()) continue;
            auto* effect = dynamic_cast<ImageEffect*>(c);
            Engine::SafeCall([&] { effect->OnRenderImage(*alive); });
        }
    }
}

} // namespace platform

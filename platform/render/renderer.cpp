/*
 * Manages a renderer's material slots and answers whether a camera can see it. Two parallel lists,
 * the materials and their ownership flags, must keep the same length, so each setter updates both.
 * Shared access hands out the slots as they are, while the material getters first pass through
 * OwnSlot, which swaps a shared material for a private copy.
 */
#include "platform/render/renderer.h"

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/render/geometry_utility.h"
#include "platform/render/media_module.h"

namespace platform {

Renderer::Renderer() { MediaModule::Ensure(); }

// A copy shares the assignments but owns none of them.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      sortingLayerID(other.sortingLayerID),
      lightmapIndex(other.lightmapIndex),
      forceRenderingOff(other.forceRenderingOff),
      allowOcclusionWhenDynamic(other.allowOcclusionWhenDynamic),
      renderingLayerMask(other.renderingLayerMask),
      isPartOfStaticBatch(other.isPartOfStaticBatch),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

void Renderer::set_enabled(bool value) { Engine::Instance().SetComponentEnabled(this, value); }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

// Touches slot 0 only and leaves further slots alone. Null is accepted and still takes up a slot.
void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// Copies on first access: a shared "Rock" becomes "Rock (Instance)" in this slot, and later calls
// return that same copy. Other renderers keep the original. A null slot stays null and unowned.
// The index is not checked, so it must be below the slot count.
std::shared_ptr<Material> Renderer::OwnSlot(size_t index) {
    auto& slot = materials_[index];
    if (!slot || owned_[index]) return slot;
    auto copy = std::make_shared<Material>(*slot);
    copy->name = slot->name + " (Instance)";
    slot = std::move(copy);
    owned_[index] = true;
    ++copiesMade_;
    return slot;
}

std::shared_ptr<Material> Renderer::material() { return materials_.empty() ? nullptr : OwnSlot(0); }

// The shared setter must run first: it guarantees that slot 0 exists and clears its flag, which is
// then set again for a non-null material.
void Renderer::set_material(std::shared_ptr<Material> material) {
    set_sharedMaterial(std::move(material));
    owned_.front() = materials_.front() != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) OwnSlot(i);
    return materials_;
}

// With each flag set, a later materials() returns these very objects without copying.
void Renderer::set_materials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), true);
}

Bounds Renderer::bounds() const {
    return Bounds(transform() ? transform()->position() : Vector3::zero, Vector3::zero);
}

bool Renderer::isVisible() const {
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !enabled() || forceRenderingOff) return false;
    const Bounds box = bounds();
    // Layer 5 gives bit 32. A layer outside 0..31 gives 0, which matches no culling mask, so the
    // object counts as invisible.
    const int layerBit = (go->layer >= 0 && go->layer < 32) ? static_cast<int>(1u << go->layer) : 0;
    for (Camera* camera : Camera::allCameras()) {
        if ((camera->cullingMask & layerBit) == 0) continue;
        if (GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*camera), box)) return true;
    }
    return false;
}

} // namespace platform

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/object/component.h"
#include "platform/render/material.h"

namespace platform {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Something drawn: materials, shadow modes, sorting, bounds and visibility. The base of
// MeshRenderer, SkinnedMeshRenderer, LineRenderer, TrailRenderer and the particle renderer.
//
// Materials follow the engine family:
//  - sharedMaterial / sharedMaterials are the materials as assigned, shared with every
//    renderer that uses them; changing one changes them all.
//  - material / materials give this renderer its own copies, made on first access
//    (named "<name> (Instance)"); after that the copies are also what sharedMaterial(s)
//    return. A material assigned through set_material(s) counts as this renderer's own.
//  - A copied renderer (Instantiate) starts with the same assignments but owns nothing, so
//    its first `material()` makes its own copy.
//
// enabled() / set_enabled(): a switched-off renderer is not drawn and never visible.
// isVisible(): inside the frustum of any enabled camera whose culling mask has the
// object's layer, computed when asked.
class Renderer : public Component {
    COMPONENT(Renderer)
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override = default;

    bool enabled() const { return IsEnabled(); }
    void set_enabled(bool value);

    // editor values
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;
    int lightmapIndex = -1;
    bool forceRenderingOff = false;
    bool allowOcclusionWhenDynamic = true;
    unsigned renderingLayerMask = 1;
    bool isPartOfStaticBatch = false;

    // materials
    std::shared_ptr<Material> sharedMaterial() const;
    void set_sharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> material();
    void set_material(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> materials();
    void set_materials(std::vector<std::shared_ptr<Material>> materials);
    // How many copies `material()` / `materials()` have made for this renderer.
    int materialCopiesMade() const { return copiesMade_; }

    // World-space box around what is drawn (the object's position when there is nothing).
    virtual Bounds bounds() const;
    bool isVisible() const;

protected:
    std::shared_ptr<Material> OwnSlot(size_t index);

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;   // per slot: a copy this renderer made or was given
    int copiesMade_ = 0;
};

} // namespace platform

/*
 * Maps layer names to indices and builds bit masks from them, over one process-wide table of
 * names. The table gets the built-in names on first use; ResetLayers and a reset hook both restore
 * it, dropping the names a project has set.
 */
#include "platform/math/layer_mask.h"

#include <array>

#include "platform/frame/reset_hooks.h"

namespace platform {

namespace {

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

LayerNames BuiltInNames() {
    LayerNames names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

LayerNames& Names() {
    static LayerNames names = BuiltInNames();
    return names;
}

// A reset engine knows only the built-in names, as at start-up.
const ResetHook resetNames([] { Names() = BuiltInNames(); });

} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const LayerNames& names = Names();
    // When two layers share a name, the lower index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        // The shift is unsigned so that layer 31 can use the top bit. "Default" and "UI" give 1 |
        // 32 = 33.
        if (layer != -1) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayers() { Names() = BuiltInNames(); }

} // namespace platform

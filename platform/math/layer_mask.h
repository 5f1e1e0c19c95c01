#pragma once
#include <concepts>
#include <initializer_list>
#include <string>

namespace platform {

// A bit mask of layers (bit n = layer n, 32 layers), with the project's layer-name table.
// Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built
// in; a project names its own with SetLayerName.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;

    // Layer index of a name, -1 when no layer has it.
    static int NameToLayer(const std::string& name);
    // Name of a layer, "" when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    template <class... Names>
        requires(std::convertible_to<const Names&, std::string> && ...)
    static int GetMask(const Names&... names) {
        return GetMask({std::string(names)...});
    }
    // Names (or with "" unnames) a layer 0..31; other indices are ignored.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void ResetLayers();
};

} // namespace platform

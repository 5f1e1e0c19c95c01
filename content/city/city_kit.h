#pragma once
// The pieces the city's builders are made of: groups, static boxes with their colliders and
// navigation sources, trigger volumes, markers, and the layout's fixed pseudo-random choices.
#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/layers.h"

namespace content::city {

// The layers of the city's objects.
namespace layer = ::game::layers;

// A rectangle of the ground plane, x0 <= x1 and z0 <= z1.
struct Rect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;

    static Rect Around(const platform::Vector3& center, float sizeX, float sizeZ) {
        return {center.x - sizeX * 0.5f, center.z - sizeZ * 0.5f, center.x + sizeX * 0.5f, center.z + sizeZ * 0.5f};
    }
    float width() const { return x1 - x0; }
    float depth() const { return z1 - z0; }
    platform::Vector3 center(float y = 0.0f) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
    Rect Grown(float margin) const { return {x0 - margin, z0 - margin, x1 + margin, z1 + margin}; }
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
    bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// An empty object that holds others.
platform::GameObject* Group(const std::string& name, platform::Transform* parent);

// A static box of `size` centred at `center` (world space), drawn and with its collider on
// `layer`; with `navigation` its shape is part of the scene's navigation mesh.
platform::GameObject* StaticBox(const std::string& name, platform::Transform* parent,
                                const platform::Vector3& center, const platform::Vector3& size, int layer,
                                bool navigation);

// A box from the ground rectangle `area` between heights `bottom` and `top`.
platform::GameObject* Slab(const std::string& name, platform::Transform* parent, const Rect& area, float bottom,
                           float top, int layer, bool navigation);

// A trigger volume whose object stands at `position` (the water's surface height for
// water) and whose box of `size` is offset by `center` from it.
platform::GameObject* TriggerBox(const std::string& name, platform::Transform* parent,
                                 const platform::Vector3& position, const platform::Vector3& center,
                                 const platform::Vector3& size, int layer);

// An empty object marking a place, turned `heading` degrees about y.
platform::GameObject* Marker(const std::string& name, platform::Transform* parent,
                             const platform::Vector3& position, float heading = 0.0f);

// The layout's fixed choices: the same for a cell on every run, whatever the random seed.
std::uint32_t LayoutHash(int a, int b, int c);

} // namespace content::city

#pragma once
#include <functional>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/object/component.h"

namespace platform {

class GameObject;

// Marks an object's geometry as part of its scene's navigation mesh, with a navigation
// area (NavMeshAreas: 0 Walkable, 1 Not Walkable, 2 Jump, 3 Water...). Every active,
// enabled source of a scene is baked when the scene first uses navigation; walls and
// roofs are baked too, so that they block and carry paths as their shape allows.
//
// The geometry is, by `shape`:
//  - Box: a box of `size` around `center`, in the object's local space;
//  - Mesh: `vertices` (local space) and `triangles` (three indices each);
//  - Colliders: whatever `geometryProvider` supplies for the object (the physics layer
//    installs a provider that turns colliders into triangles).
// Fields are read when the mesh is baked. Enabling or disabling a source after a bake
// makes the scene rebake on its next navigation use; moving a source does not.
class NavMeshSource : public Behaviour {
    COMPONENT(NavMeshSource)
public:
    enum class Shape { Box, Mesh, Colliders };

    // editor values
    int area = 0;
    Shape shape = Shape::Box;
    Vector3 center = Vector3::zero;
    Vector3 size = Vector3::one;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // Appends world-space triangles for an object whose source asks for Colliders; false
    // when it has none to give. Triangles left at area -1 take the source's area.
    static inline std::function<bool(GameObject&, NavGeometry&)> geometryProvider;

    // Appends this source's triangles in world space with its area; false when it has none.
    bool CollectGeometry(NavGeometry& out) const;

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform

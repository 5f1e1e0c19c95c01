#pragma once
#include "core/game.h"

namespace platform {
class Mesh;
}

namespace game::utils {

// A flat ring mesh the camera modes show around their target while debugging. The ring
// lies in its object's horizontal plane; radiusA runs along x, radiusB along z, and the
// inner edge is thickness closer to the centre on both.
class RingPrimitive {
public:
    // A new object "DebugRing" with the ring mesh and a plain lit material of the colour,
    // turned 180 degrees about x so that the faces look up.
    static GameObject* Create(float radiusA, float radiusB, float thickness, int segments, const Color& color);
    // Rebuilds obj's ring mesh (nothing when obj has no mesh filter).
    static void Generate(GameObject* obj, float radiusA, float radiusB, float thickness, int segments);
    // Builds the ring into a mesh: radii and thickness clamped to 0..100, segments to 3..100.
    static void GenerateInto(Mesh& mesh, float radiusA, float radiusB, float thickness, int segments);

    static constexpr int MaxVertices = 60000;
};

} // namespace game::utils

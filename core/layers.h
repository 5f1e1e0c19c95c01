#pragma once
// The project's layers by number. The content registers their names under these numbers
// (content/layers.h), and everything that sets a layer or builds a mask uses these names, so
// a layer's number is written once.

namespace game::layers {

constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;            // "Ignore Raycast": ordinary casts pass through
constexpr int Water = 4;                    // water trigger volumes; the surface is the object's y
constexpr int UI = 5;
constexpr int Terrain = 8;                  // walkable ground, roads, sidewalks
constexpr int Character = 9;                // the hero, people and NPCs
constexpr int SimpleStaticObject = 10;      // small static props, fences, lamp posts
constexpr int ComplexStaticObject = 11;     // buildings and walls (climbable)
constexpr int SmallDynamic = 12;            // ragdoll parts and loose props
constexpr int BigDynamic = 13;              // vehicles' bodies and large moving objects
constexpr int AmbiantSound = 14;            // ambient sound zones
constexpr int CollisionSensor = 15;         // vehicle and NPC sensor triggers
constexpr int TrafficPseudoObstacles = 16;  // traffic lights' barrier colliders
constexpr int Cloth = 17;                   // the cape's segments, which collide with nothing
constexpr int MiniMap = 21;                 // the mini-map's world-space icons and plane

// The mask of the given layers.
template <class... Layers>
constexpr int Mask(Layers... layer) {
    return static_cast<int>((0u | ... | (1u << layer)));
}

} // namespace game::layers

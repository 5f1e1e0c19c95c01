#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The navigation areas of the project: 16 slots, each with a name and a travel cost.
// 0 "Walkable", 1 "Not Walkable" and 2 "Jump" are built in; 3 "Water" is predefined, and
// content may register more names in the free slots. An area mask has bit `1 << area`
// set for every area it allows.
//
// Costs multiply the length of a path through an area when paths are planned. A
// registered cost is a project setting; SetCost overrides it at run time until the engine
// is reset.
class NavMeshAreas {
public:
    static constexpr int kCount = 16;
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;
    static constexpr int kJump = 2;
    static constexpr int kWater = 3;

    // Names a free slot (or renames a registered one) with its default cost. False for a
    // slot out of range, a built-in slot, an empty name or a name another slot has.
    static bool Register(const std::string& name, int area, float cost = 1.0f);
    // The area with this name, or -1.
    static int FromName(const std::string& name);
    // The name of an area ("" for an unnamed slot or an index out of range).
    static std::string Name(int area);

    // Cost of an area (1 for an index out of range). Costs below 1 are raised to 1.
    static float Cost(int area);
    static void SetCost(int area, float cost);
    // Run-time costs back to the registered defaults (called on engine reset).
    static void ResetCosts();
    // Changes whenever a cost changes, so that filters built from the costs can be refreshed.
    static uint32_t serial();

    static bool IsValid(int area) { return area >= 0 && area < kCount; }
};

} // namespace platform

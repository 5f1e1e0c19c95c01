/*
 * Holds one process-wide table of area names and costs behind static functions. Register sets a
 * slot's default and current cost together, SetCost changes just the current one, and ResetCosts
 * copies the defaults back. These three raise the serial, so a caller that remembers its last
 * value can tell when costs it copied are stale.
 */
#include "platform/navigation/nav_mesh_areas.h"

#include <array>
#include <cmath>

#include "platform/log/debug.h"
#include "platform/navigation/navigation_module.h"

namespace platform {

namespace {

struct AreaSlot {
    std::string name;
    float defaultCost = 1.0f;
    float cost = 1.0f;
};

struct AreaTable {
    std::array<AreaSlot, NavMeshAreas::kCount> slots;
    uint32_t serial = 1;

    AreaTable() {
        slots[NavMeshAreas::kWalkable] = {"Walkable", 1.0f, 1.0f};
        slots[NavMeshAreas::kNotWalkable] = {"Not Walkable", 1.0f, 1.0f};
        slots[NavMeshAreas::kJump] = {"Jump", 2.0f, 2.0f};
        slots[NavMeshAreas::kWater] = {"Water", 1.0f, 1.0f};
    }
};

AreaTable& Table() {
    static AreaTable table;
    return table;
}

float ClampCost(float cost) {
    // NaN and infinities become 1, and 0.25 is raised to 1; a finite cost such as 3 passes
    // unchanged.
    if (!std::isfinite(cost)) return 1.0f;
    return cost < 1.0f ? 1.0f : cost;
}

} // namespace

bool NavMeshAreas::Register(const std::string& name, int area, float cost) {
    if (!IsValid(area) || area <= kJump || name.empty()) return false;
    auto& table = Table();
    // Names stay unique so that FromName has one answer; skipping the slot itself lets it be
    // registered again with a new cost.
    for (int i = 0; i < kCount; ++i)
        if (i != area && table.slots[i].name == name) return false;
    auto& slot = table.slots[area];
    slot.name = name;
    slot.defaultCost = slot.cost = ClampCost(cost);
    ++table.serial;
    return true;
}

int NavMeshAreas::FromName(const std::string& name) {
    if (name.empty()) return -1;
    auto& table = Table();
    for (int i = 0; i < kCount; ++i)
        if (table.slots[i].name == name) return i;
    return -1;
}

std::string NavMeshAreas::Name(int area) { return IsValid(area) ? Table().slots[area].name : std::string(); }

float NavMeshAreas::Cost(int area) { return IsValid(area) ? Table().slots[area].cost : 1.0f; }

void NavMeshAreas::SetCost(int area, float cost) {
    if (!IsValid(area)) {
        Debug::LogWarning("NavMesh area " + std::to_string(area) + " does not exist");
        return;
    }
    // The negated test also catches NaN, which a plain `cost < 1` would miss.
    if (!(cost >= 1.0f)) Debug::LogWarning("NavMesh area cost must be at least 1");
    NavigationModule::Instance();   // so that an engine reset restores the defaults
    auto& table = Table();
    table.slots[area].cost = ClampCost(cost);
    ++table.serial;
}

void NavMeshAreas::ResetCosts() {
    auto& table = Table();
    for (auto& slot : table.slots) slot.cost = slot.defaultCost;
    ++table.serial;
}

uint32_t NavMeshAreas::serial() { return Table().serial; }

} // namespace platform

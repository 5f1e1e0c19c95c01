/*
 * Blends one surface value of two touching colliders, such as friction or bounciness, into the
 * single value of their contact.
 */
#include "platform/physics/physic_material.h"

#include <algorithm>

namespace platform {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // Average < Minimum < Multiply < Maximum: the higher-priority mode wins.
    auto priority = [](PhysicMaterialCombine m) {
        switch (m) {
            case PhysicMaterialCombine::Average: return 0;
            case PhysicMaterialCombine::Minimum: return 1;
            case PhysicMaterialCombine::Multiply: return 2;
            case PhysicMaterialCombine::Maximum: return 3;
        }
        return 0;
    };
    // Equal priority means the same mode, so swapping the two surfaces gives the same result. With
    // 0.5 under Minimum and 0.4 under Multiply, Multiply wins and the value is 0.2.
    const PhysicMaterialCombine mode = priority(modeA) >= priority(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

} // namespace platform

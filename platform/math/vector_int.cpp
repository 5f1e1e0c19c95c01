/*
 * Checked component access and stream output for both integer vectors, kept together because the
 * two types follow the same pattern. A bad index throws with its value in the message, so the log
 * shows what was asked for.
 */
#include <ostream>
#include <stdexcept>

#include "platform/math/vector2_int.h"
#include "platform/math/vector3_int.h"

namespace platform {

int Vector2Int::operator[](int index) const {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2Int index addressed: " + std::to_string(index) + "!");
    }
}

// The reference stays tied to this vector, so it must not outlive it.
int& Vector2Int::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2Int index addressed: " + std::to_string(index) + "!");
    }
}

int Vector3Int::operator[](int index) const {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3Int index addressed: " + std::to_string(index) + "!");
    }
}

// Negative indices reach the default branch as well, so no separate range test is needed.
int& Vector3Int::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3Int index addressed: " + std::to_string(index) + "!");
    }
}

std::ostream& operator<<(std::ostream& os, const Vector2Int& v) { return os << '(' << v.x << ", " << v.y << ')'; }

// Prints whole numbers in the form (1, 2, 3).
std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace platform

/*
 * Prints a ray as its origin followed by its direction.
 */
#include "platform/math/ray.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& os, const Ray& r) {
    return os << "Origin: " << r.origin << ", Dir: " << r.direction;
}

} // namespace platform

/*
 * Compares names and tags by hash with a copied state info; a full path hash of 0 marks an empty
 * info, which matches nothing here.
 */
#include "platform/animation/animator_state_info.h"

#include "platform/animation/animator_controller.h"

namespace platform {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (fullPathHash == 0) return false;
    const int hash = StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return fullPathHash != 0 && StringToHash(tag) == tagHash;
}

} // namespace platform

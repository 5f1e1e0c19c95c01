#pragma once
// The pool manager for code that may run without one in the scene (test fixtures, a scene
// without pooled objects): none instead of the accessor's failure.
#include "core/pool/pool_manager.h"

namespace game {

inline PoolManager* PoolOrNone() {
    try {
        return &PoolManager::Instance();
    } catch (const Failure&) {
        return nullptr;
    }
}

} // namespace game

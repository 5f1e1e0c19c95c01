#pragma once

namespace game {

// Implemented by components of pooled objects: Init each time the object is taken from the pool
// (after it was activated), DeInit each time it is given back (after it was deactivated).
class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
    virtual void DeInit() = 0;
};

} // namespace game

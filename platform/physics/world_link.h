#pragma once

namespace platform {

// A component's pointer to its runtime state inside a physics world. Copying a component
// (Instantiate, templates) never shares that state: the copy starts unlinked and gets its
// own state when it is enabled.
template <class T>
class WorldLink {
public:
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) { return *this; }

    T* get() const { return ptr_; }
    void set(T* ptr) { ptr_ = ptr; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
};

} // namespace platform

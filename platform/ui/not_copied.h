#pragma once
#include <utility>

namespace platform {

// Run-time state of a component that a copy (Instantiate) must not share: the copy starts
// with a default value. Components keep their editor values as plain fields and wrap what
// they build at run time (registrations, handles, drag state) in this.
template <class T>
struct NotCopied {
    T value{};

    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

} // namespace platform

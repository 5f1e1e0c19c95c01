#pragma once
#include <utility>
#include <vector>

namespace platform {

// A sequence reflected as an array ("T[]"), as opposed to std::vector<T>, which is
// reflected as a list. It is a std::vector in every other respect.
template <class T>
class Array : public std::vector<T> {
public:
    using std::vector<T>::vector;
    Array() = default;
    explicit Array(const std::vector<T>& values) : std::vector<T>(values) {}
    explicit Array(std::vector<T>&& values) : std::vector<T>(std::move(values)) {}
};

} // namespace platform

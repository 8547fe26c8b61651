#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace platform {

// A fixed-length array, for the places where the system tells arrays from lists: an array
// member is replaced by a new array when assigned, while a list member (std::vector) keeps
// its identity and is refilled. The length is set when the array is made.
template <typename T>
class Array {
public:
    using value_type = T;

    Array() = default;
    explicit Array(std::size_t length) : items_(length) {}
    Array(std::initializer_list<T> items) : items_(items) {}
    explicit Array(std::vector<T> items) : items_(std::move(items)) {}

    std::size_t size() const { return items_.size(); }
    decltype(auto) operator[](std::size_t index) { return items_[index]; }
    decltype(auto) operator[](std::size_t index) const { return items_[index]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const Array& a, const Array& b) = default;

private:
    std::vector<T> items_;
};

}  // namespace platform

#pragma once
// A one-dimensional array with indexes 0 to a fixed upper bound. It is created
// whole, its elements value-initialised (0, false, empty, no object), and never
// resized. An index outside the bounds is a fault of the code that uses it and
// throws std::out_of_range rather than reading past the end.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace veluma {

template <typename T, int Upper> class FixedArray {
    static_assert(Upper >= 0, "an array has at least index 0");

  public:
    static constexpr int upperBound = Upper;

    T& operator[](int index) { return data_[checked(index)]; }
    const T& operator[](int index) const { return data_[checked(index)]; }
    // The old call form, thumb_order(p).
    T& operator()(int index) { return data_[checked(index)]; }
    const T& operator()(int index) const { return data_[checked(index)]; }

    int size() const { return Upper + 1; }
    int Ubound() const { return Upper; }
    void fill(const T& value) { data_.fill(value); }

    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

  private:
    static std::size_t checked(int index) {
        if (index < 0 || index > Upper)
            throw std::out_of_range("array index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(Upper));
        return static_cast<std::size_t>(index);
    }
    std::array<T, static_cast<std::size_t>(Upper) + 1> data_{};
};

} // namespace veluma

// A read-only view of a constant table (an array declared once as data), so that code walking a table
// can be given any build's table.
#pragma once

#include <cstddef>

namespace core {

template <class T>
class TableView {
public:
    constexpr TableView() = default;
    template <std::size_t N>
    constexpr TableView(const T (&items)[N]) : items_(items), count_(N) {}
    constexpr TableView(const T *items, std::size_t count) : items_(items), count_(count) {}

    constexpr const T *begin() const { return items_; }
    constexpr const T *end() const { return items_ + count_; }
    constexpr std::size_t size() const { return count_; }
    constexpr const T &operator[](std::size_t i) const { return items_[i]; }

private:
    const T *items_ = nullptr;
    std::size_t count_ = 0;
};

// A table parameter of a function template, taken as written: the template's arguments come from its other
// parameters, and an array given here converts to its view.
template <class T>
struct TableArgOf {
    using type = TableView<T>;
};
template <class T>
using TableArg = typename TableArgOf<T>::type;

}  // namespace core

// A read-only view of a constant table (an array declared once as data), so that code walking a table
// can be given any build's table.
#pragma once

#include <array>
#include <cstddef>

namespace core {

template <class T>
class TableView {
public:
    constexpr TableView() = default;
    template <std::size_t N>
    constexpr TableView(const T (&items)[N]) : items_(items), count_(N) {}
    template <std::size_t N>
    constexpr TableView(const std::array<T, N> &items) : items_(items.data()), count_(N) {}
    constexpr TableView(const T *items, std::size_t count) : items_(items), count_(count) {}

    constexpr const T *begin() const { return items_; }
    constexpr const T *end() const { return items_ + count_; }
    constexpr std::size_t size() const { return count_; }
    constexpr const T &operator[](std::size_t i) const { return items_[i]; }

private:
    const T *items_ = nullptr;
    std::size_t count_ = 0;
};

// One table made of two declared apart (a vessel's own rows and rows that several vessels' tables embed), in
// the order given.
template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> joinTables(const std::array<T, N> &first, const std::array<T, M> &second) {
    std::array<T, N + M> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) rows[N + i] = second[i];
    return rows;
}
template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> joinTables(const std::array<T, N> &first, const T (&second)[M]) {
    return joinTables(first, std::to_array(second));
}
template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> joinTables(const T (&first)[N], const std::array<T, M> &second) {
    return joinTables(std::to_array(first), second);
}

// Three or more tables, joined in the order given.
template <class First, class Second, class... Rest>
    requires(sizeof...(Rest) > 0)
constexpr auto joinTables(const First &first, const Second &second, const Rest &...rest) {
    return joinTables(joinTables(first, second), rest...);
}

// A table parameter of a function template, taken as written: the template's arguments come from its other
// parameters, and an array given here converts to its view.
template <class T>
struct TableArgOf {
    using type = TableView<T>;
};
template <class T>
using TableArg = typename TableArgOf<T>::type;

}  // namespace core

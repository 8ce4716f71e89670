#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Gives a list storage for `count` entries, at least doubling what it has.
// Lists that must not grow in the middle of play (registries of enabled
// components, the interface walk's lists) call it as the things they will
// hold are made, while the world grows anyway, so their growth comes seldom
// and early.
template <typename T> void ReserveCapacity(std::vector<T>& list, std::size_t count) {
    if (count > list.capacity())
        list.reserve(std::max(count, 2 * list.capacity()));
}

} // namespace engine

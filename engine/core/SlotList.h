#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Unordered lists of the enabled members of one kind (renderers, contact
// shadows) in which each member keeps its own slot in a field, so joining and
// leaving cost the same however long the list is: the last member moves into
// the slot a leaver frees. A member that is not in the list holds SIZE_MAX.
template <typename T> void JoinSlotList(std::vector<T*>& list, T* member, std::size_t T::*slot) {
    member->*slot = list.size();
    list.push_back(member);
}

template <typename T> void LeaveSlotList(std::vector<T*>& list, T* member, std::size_t T::*slot) {
    const std::size_t at = member->*slot;
    if (at < list.size() && list[at] == member) {
        list[at] = list.back();
        list[at]->*slot = at;
        list.pop_back();
    }
    member->*slot = SIZE_MAX;
}

} // namespace engine

/*
 * Keeps entries sorted by serial for binary search and, while a ForEach walk holds the cursor,
 * moves it on inserts and blanks removed entries instead of erasing them, until the outermost walk
 * compacts the list.
 */
#include "engine/scene/RunList.h"

#include <algorithm>

namespace engine {

std::vector<RunList::Entry>::iterator RunList::Find(std::uint64_t serial) {
    return std::lower_bound(_entries.begin(), _entries.end(), serial,
                            [](const Entry& e, std::uint64_t s) { return e.serial < s; });
}

void RunList::Add(Component* component, std::uint64_t serial) {
    const auto it = Find(serial);
    if (it != _entries.end() && it->serial == serial) {
        // The serial may belong to an entry emptied earlier in this walk; filling it again keeps
        // its place.
        it->component = component;
        return;
    }
    const auto index = static_cast<std::size_t>(it - _entries.begin());
    _entries.insert(it, {serial, component});
    // Joining at or before the walk's place shifts the entry being visited.
    if (_cursor != NOT_WALKING && index <= _cursor)
        ++_cursor;
}

void RunList::Remove(const Component* component, std::uint64_t serial) {
    const auto it = Find(serial);
    if (it == _entries.end() || it->serial != serial || it->component != component)
        return;
    if (_cursor == NOT_WALKING) {
        _entries.erase(it);
        return;
    }
    // Erasing at or before the cursor would slide the next entry under it, and the walk's step
    // would then pass over that entry.
    it->component = nullptr;
    _holes = true;
}

void RunList::Clear() {
    _entries.clear();
    _holes = false;
}

std::size_t RunList::size() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const Entry& e) { return e.component != nullptr; }));
}

void RunList::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
    _holes = false;
}

} // namespace engine

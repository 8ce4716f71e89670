#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components one frame callback runs over (Update, say), kept in the
// order they were created. A frame walks only these instead of every
// component in the world, so parked and inactive objects cost nothing.
// Components may join or leave while the list is being walked, as callbacks
// enable, disable, create and destroy others: one that joins behind the walk
// is still visited in this walk, one that leaves is skipped.
class RunList {
public:
    // `serial` orders the list (the component's creation serial); adding twice does nothing.
    void Add(Component* component, std::uint64_t serial);
    void Remove(const Component* component, std::uint64_t serial);
    void Clear();
    std::size_t size() const;

    // Calls `visit(component)` for each member in order.
    template <typename F> void ForEach(F&& visit) {
        const std::size_t outer = _cursor;
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor)
            if (Component* c = _entries[_cursor].component)
                visit(*c);
        _cursor = outer;
        if (_cursor == NOT_WALKING && _holes)
            Compact();
    }

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;
    };
    static constexpr std::size_t NOT_WALKING = SIZE_MAX;

    std::vector<Entry>::iterator Find(std::uint64_t serial);
    void Compact();

    std::vector<Entry> _entries;
    std::size_t _cursor = NOT_WALKING;
    // Entries left empty by removals during a walk, dropped once it ends.
    bool _holes = false;
};

} // namespace engine
